#include "game/character/Player.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "game/character/AnimationController.h"
#include "game/character/SurfaceSensor.h"
#include "game/economy/StatsManager.h"
#include "game/population/RagdollWakeUper.h"

static const bool playerType = ComponentTypes::Register<Player>("Player");

void Player::Reflect(FieldVisitor& visitor)
{
    Human::Reflect(visitor);
    visitor.Field("stats", stats);
    visitor.Field("StaminaPerJump", StaminaPerJump);
}

void Player::OnCreate()
{
    if (!stats.Get())
        stats = GetComponent<StatsManager>();
    if (StatsManager* table = stats.Get())
        table->Init();
    Human::OnCreate();
}

bool Player::EnoughStaminaForJump() const
{
    const StatsManager* table = stats.Get();
    return !table || table->stamina.Current >= StaminaPerJump;
}

bool Player::CheckSwiming()
{
    const AnimationController* driver = GetAnimationController();
    const SurfaceSensor* sensor = driver ? driver->surfaceSensor.Get() : nullptr;
    if (IsFlying() || IsTransformer || !IsInWater || !sensor)
        return false;
    if (!(sensor->CurrWaterSurfaceHeight() - GetTransform().GetPosition().y > Mathf::Abs(SwimOffset)))
        return false;
    Swim();
    return true;
}

void Player::ResetRotation()
{
    Transform& transform = GetTransform();
    transform.SetRotation(Quaternion::Euler(0.0f, transform.GetEulerAngles().y, 0.0f));
}

void Player::OnDieSpecific()
{
    GameObject* ragdoll = GetCurrentRagdoll();
    if (!ragdoll)
    {
        ReplaceOnRagdoll(false, IsSwiming);
        return;
    }
    // Knocked down when he died: the lying body ends as dead, the death already announced.
    if (::RagdollWakeUper* wakeUper = ragdoll->GetComponentInChildren<::RagdollWakeUper>())
        wakeUper->DeInitRagdoll(true, false, false);
}
