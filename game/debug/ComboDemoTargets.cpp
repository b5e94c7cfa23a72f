/*
 * Hides dead dummies and brings them all back together when one shared timer runs out. The timer
 * does not start from a death, so how long a dummy stays hidden depends on when in the period it
 * died.
 */
#include "game/debug/ComboDemoTargets.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/character/HitEntity.h"

static const bool comboDemoTargetsType = ComponentTypes::Register<ComboDemoTargets>("ComboDemoTargets");

void ComboDemoTargets::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("Dummies", Dummies);
    visitor.Field("RespawnPeriod", RespawnPeriod);
}

void ComboDemoTargets::OnUpdate()
{
    const float now = Time::CurrentTime();
    const bool respawn = now >= nextRespawn;
    // Counted from now and not from the missed moment, so a long frame leads to one respawn and
    // not to several in a row.
    if (respawn)
        nextRespawn = now + RespawnPeriod;
    for (const Ref<HitEntity>& held : Dummies)
    {
        HitEntity* dummy = held.Get();
        if (!dummy || !dummy->IsDead())
            continue;
        if (respawn)
        {
            // Revived before it is shown, so it does not become active while still dead.
            dummy->Resurrect();
            dummy->GetGameObject().SetActive(true);
        }
        else if (dummy->GetGameObject().IsActiveSelf())
        {
            dummy->GetGameObject().SetActive(false);
        }
    }
}
