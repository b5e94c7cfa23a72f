/*
 * Takes three citizens from the pool at the start and then sends both the keys and the timeline to
 * the same few actions. The timeline is an index into four times, so each step runs once. Shooting
 * goes on over many frames as a routine, while the other actions are done in one call. The actions
 * check that their figure is there and active, because a knock-down or a death takes the copy out
 * of the scene while its ragdoll lies there.
 */
#include "game/debug/RagdollDemo.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "game/character/Player.h"
#include "game/core/PoolManager.h"
#include "game/population/HumanoidStatusNPC.h"
#include "game/weapons/RangedWeapon.h"
#include "game/weapons/WeaponController.h"

static const bool ragdollDemoType = ComponentTypes::Register<RagdollDemo>("RagdollDemo");

void RagdollDemo::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("Hero", Hero);
    visitor.Field("Citizen", Citizen);
    visitor.Field("KnockSpot", KnockSpot);
    visitor.Field("WaitSpot", WaitSpot);
    visitor.Field("PoolSpot", PoolSpot);
    visitor.Field("StreetSpot", StreetSpot);
    visitor.Field("KnockPush", KnockPush);
    visitor.Field("Timeline", Timeline);
    visitor.Field("KnockAt", KnockAt);
    visitor.Field("PoolAt", PoolAt);
    visitor.Field("ShootAt", ShootAt);
    visitor.Field("HeroAt", HeroAt);
    visitor.Field("ShootFor", ShootFor);
}

void RagdollDemo::OnStart()
{
    knocked = TakeCitizen(KnockSpot.Get());
    swimmer = TakeCitizen(WaitSpot.Get());
    shot = TakeCitizen(StreetSpot.Get());
}

// Gives null when the template or the spot is not set; the actions accept that and do nothing.
HumanoidStatusNPC* RagdollDemo::TakeCitizen(const GameObject* spot) const
{
    if (!Citizen.Get() || !spot)
        return nullptr;
    const Transform& at = spot->GetTransform();
    GameObject& copy =
        PoolManager::Instance().GetFromPool(*Citizen.Get(), at.GetPosition(), at.GetRotation());
    return copy.GetComponent<HumanoidStatusNPC>();
}

void RagdollDemo::OnUpdate()
{
    if (Input::GetKeyDown(KeyCode::K))
        KnockDown(NearestToTheHero());
    if (Input::GetKeyDown(KeyCode::P))
        StandInThePool();
    if (Input::GetKeyDown(KeyCode::H))
        KnockTheHeroDown();
    // The keys above work with the timeline on or off, and using them does not move it forward.
    if (!Timeline)
        return;
    const float now = Time::CurrentTime();
    // The steps run in this order, so the times should rise: a PoolAt of 0.5 would still wait for
    // a KnockAt of 1.0.
    const float steps[] = {KnockAt, PoolAt, ShootAt, HeroAt};
    // A loop, so that a long frame skips nothing: if the time jumps from 0.9 to 2.1, the default
    // times run the first three steps in that one frame.
    while (timelineStep < 4 && now >= steps[timelineStep])
    {
        // The index moves on before the action runs, so a step whose citizen is missing is passed
        // over and not tried again.
        switch (timelineStep++)
        {
        case 0:
            KnockDown(knocked.Get());
            break;
        case 1:
            StandInThePool();
            break;
        case 2:
            Shoot();
            break;
        default:
            KnockTheHeroDown();
            break;
        }
    }
}

void RagdollDemo::KnockDown(HumanoidStatusNPC* citizen) const
{
    if (!citizen || !citizen->GetGameObject().IsActiveInHierarchy())
        return;
    // The minus turns the push against his facing, so he is thrown backwards.
    citizen->ReplaceOnRagdoll(true, citizen->GetTransform().GetForward() * -KnockPush);
}

void RagdollDemo::StandInThePool() const
{
    HumanoidStatusNPC* citizen = swimmer.Get();
    // Only the position changes; what happens to him in the pool is left to the rest of the game.
    if (citizen && PoolSpot.Get() && citizen->GetGameObject().IsActiveInHierarchy())
        citizen->GetTransform().SetPosition(PoolSpot->GetTransform().GetPosition());
}

void RagdollDemo::Shoot()
{
    HumanoidStatusNPC* citizen = shot.Get();
    ::Player* hero = Hero.Get();
    if (!citizen || !hero || !citizen->GetGameObject().IsActiveInHierarchy())
        return;
    Vector3 line = citizen->GetTransform().GetPosition() - hero->GetTransform().GetPosition();
    // Without the height the hero turns only about the vertical and does not tilt towards a
    // citizen above or below him.
    line.y = 0.0f;
    // Two figures on the same spot give no direction to look in, so within a millimetre the hero
    // keeps his facing.
    if (line.SqrMagnitude() > 1e-6f)
        hero->GetTransform().SetRotation(Quaternion::LookRotation(line.Normalized()));
    StartRoutine(ShootDown(*citizen));
}

// Round after round as the pistol is ready, aimed at his chest, until he falls.
Routine RagdollDemo::ShootDown(HumanoidStatusNPC& citizen)
{
    ::Player* hero = Hero.Get();
    const WeaponController* weapons = hero ? hero->GetWeaponController() : nullptr;
    // An empty hand and a weapon that isn't a RangedWeapon both give null here and end in the same
    // error.
    auto* gun = weapons ? dynamic_cast<RangedWeapon*>(weapons->CurrentWeapon.Get()) : nullptr;
    if (!gun)
    {
        Log::Error("RagdollDemo on '", GetName(), "': the hero holds no gun to shoot '", citizen.GetName(),
                   "' with");
        co_return;
    }
    // Held as a Ref because the citizen may go away while the routine waits; the loop asks for him
    // again each frame.
    Ref<HumanoidStatusNPC> target = &citizen;
    // Counted from the first shot and not from ShootAt: a start at 2.0 ends by 5.0 even if he
    // still stands.
    const float until = Time::CurrentTime() + ShootFor;
    while (target.Get() && !target->Dead && target->GetGameObject().IsActiveInHierarchy() &&
           Time::CurrentTime() < until)
    {
        // Called on every frame; the gun itself decides when a round is ready.
        gun->Attack(hero, target.Get());
        co_await Wait::Frame();
    }
}

void RagdollDemo::KnockTheHeroDown() const
{
    if (::Player* hero = Hero.Get(); hero && hero->GetGameObject().IsActiveInHierarchy())
        hero->ReplaceOnRagdoll(true, false);
}

HumanoidStatusNPC* RagdollDemo::NearestToTheHero() const
{
    // Without a hero the distances are measured from the world's origin.
    const Vector3 from = Hero.Get() ? Hero->GetTransform().GetPosition() : Vector3::Zero;
    HumanoidStatusNPC* nearest = nullptr;
    // Inactive citizens are left out, so K passes on to the next nearest; at equal distance the
    // one earlier in this list stays.
    for (const Ref<HumanoidStatusNPC>& candidate : {knocked, swimmer, shot})
        if (HumanoidStatusNPC* citizen = candidate.Get();
            citizen && citizen->GetGameObject().IsActiveInHierarchy())
            if (!nearest || Vector3::Distance(citizen->GetTransform().GetPosition(), from) <
                                Vector3::Distance(nearest->GetTransform().GetPosition(), from))
                nearest = citizen;
    // Null when none of the three is active, which KnockDown accepts.
    return nearest;
}
