#include "game/debug/RagdollDemo.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "game/character/Player.h"
#include "game/core/PoolManager.h"
#include "game/population/HumanoidStatusNPC.h"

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
}

void RagdollDemo::OnStart()
{
    knocked = TakeCitizen(KnockSpot.Get());
    swimmer = TakeCitizen(WaitSpot.Get());
    shot = TakeCitizen(StreetSpot.Get());
}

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
    if (!Timeline)
        return;
    const float now = Time::CurrentTime();
    const float steps[] = {KnockAt, PoolAt, ShootAt, HeroAt};
    while (timelineStep < 4 && now >= steps[timelineStep])
    {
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
    citizen->ReplaceOnRagdoll(true, citizen->GetTransform().GetForward() * -KnockPush);
}

void RagdollDemo::StandInThePool() const
{
    HumanoidStatusNPC* citizen = swimmer.Get();
    if (citizen && PoolSpot.Get() && citizen->GetGameObject().IsActiveInHierarchy())
        citizen->GetTransform().SetPosition(PoolSpot->GetTransform().GetPosition());
}

void RagdollDemo::Shoot() const
{
    HumanoidStatusNPC* citizen = shot.Get();
    if (!citizen || !citizen->GetGameObject().IsActiveInHierarchy())
        return;
    const Vector3 at = citizen->GetTransform().GetPosition() + Vector3::Up * 1.2f;
    citizen->OnHit(DamageType::Bullet, Hero.Get(), citizen->Health->Current, at,
                   citizen->GetTransform().GetForward() * -1.0f);
}

void RagdollDemo::KnockTheHeroDown() const
{
    if (::Player* hero = Hero.Get(); hero && hero->GetGameObject().IsActiveInHierarchy())
        hero->ReplaceOnRagdoll(true, false);
}

HumanoidStatusNPC* RagdollDemo::NearestToTheHero() const
{
    const Vector3 from = Hero.Get() ? Hero->GetTransform().GetPosition() : Vector3::Zero;
    HumanoidStatusNPC* nearest = nullptr;
    for (const Ref<HumanoidStatusNPC>& candidate : {knocked, swimmer, shot})
        if (HumanoidStatusNPC* citizen = candidate.Get();
            citizen && citizen->GetGameObject().IsActiveInHierarchy())
            if (!nearest || Vector3::Distance(citizen->GetTransform().GetPosition(), from) <
                                Vector3::Distance(nearest->GetTransform().GetPosition(), from))
                nearest = citizen;
    return nearest;
}
