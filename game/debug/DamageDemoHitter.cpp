/*
 * Runs two repeating timers: one shoots or revives each of the scene's targets, the other books
 * crimes with the FactionsManager. OnStart prepares the targets before it starts the timers, and
 * each shot or revival is followed by a refresh of that target's world bar.
 */
#include "game/debug/DamageDemoHitter.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/MethodList.h"
#include "engine/core/Transform.h"
#include "game/character/FactionsManager.h"
#include "game/character/WorldStatBar.h"

static const bool damageDemoHitterType = ComponentTypes::Register<DamageDemoHitter>("DamageDemoHitter");

// Where the shots land: the chest, a little above the dummy's centre.
const Vector3 ChestOffset{0.0f, 0.3f, 0.0f};

void DamageDemoHitter::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("Targets", Targets);
    visitor.Field("Damage", Damage);
    visitor.Field("HitPeriod", HitPeriod);
    visitor.Field("CrimePeriod", CrimePeriod);
}

void DamageDemoHitter::ListMethods(MethodList& methods)
{
    Component::ListMethods(methods);
    // InvokeRepeating in OnStart asks for these methods by name, so the strings here and there
    // must match.
    methods.Add("HitAll", &DamageDemoHitter::HitAll);
    methods.Add("BookCrime", &DamageDemoHitter::BookCrime);
}

void DamageDemoHitter::OnStart()
{
    for (const Ref<HitEntity>& target : Targets)
        if (HitEntity* dummy = target.Get())
        {
            dummy->Initialization(false); // the scene sets each dummy's health
            dummy->Health->Setup(dummy->Health->Current, dummy->Health->Max); // shown from the start
            KeepWorldBarInStep(*dummy);
        }
    InvokeRepeating("HitAll", HitPeriod, HitPeriod);
    InvokeRepeating("BookCrime", CrimePeriod, CrimePeriod);
}

void DamageDemoHitter::HitAll()
{
    for (const Ref<HitEntity>& target : Targets)
    {
        HitEntity* dummy = target.Get();
        if (!dummy)
            continue;
        // A dead target spends its turn coming back and takes no shot in it: with 100 health and
        // 20 lost per shot it dies at the fifth turn and stands again at the sixth.
        if (dummy->IsDead())
            dummy->Resurrect();
        else
        {
            const Transform& body = dummy->GetTransform();
            dummy->OnHit(DamageType::Bullet, nullptr, Damage, body.GetPosition() + ChestOffset,
                         body.GetForward());
        }
        KeepWorldBarInStep(*dummy);
    }
}

void DamageDemoHitter::BookCrime()
{
    FactionsManager::Instance().CommitedACrime();
}

void DamageDemoHitter::KeepWorldBarInStep(HitEntity& target)
{
    WorldStatBar* bar = target.GetComponentInChildren<WorldStatBar>();
    // A bar that the health already drives is left alone, and a target without a bar is skipped.
    if (bar && target.Health->StatDisplay.Get() != bar)
        bar->Setup(target.Health->Max, target.Health->Current);
}
