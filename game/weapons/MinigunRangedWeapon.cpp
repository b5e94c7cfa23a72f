/*
 * Keeps a rotary gun from firing until its barrel is fast enough. Each GetRangedAttackState call
 * below that speed adds spin and answers Idle; above it the base class decides. OnFixedUpdate
 * turns the barrel by the same currentRotateSpeed and takes spin away after a rest, and DeInit
 * clears it.
 */
#include "game/weapons/MinigunRangedWeapon.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

static const bool minigunRangedWeaponType =
    ComponentTypes::Register<MinigunRangedWeapon>("MinigunRangedWeapon");

// After the last shot the barrel keeps its speed this long before it slows.
constexpr float SpinDownDelay = 1.0f;

void MinigunRangedWeapon::Reflect(FieldVisitor& visitor)
{
    RangedWeapon::Reflect(visitor);
    visitor.Field("RotatedObject", RotatedObject);
    visitor.Field("RotationAxisY", RotationAxisY);
    visitor.Field("RotateToShooting", RotateToShooting);
    visitor.Field("CrankingCounter", CrankingCounter);
}

RangedAttackState MinigunRangedWeapon::GetRangedAttackState()
{
    const float now = Time::CurrentTime();
    LastGetStateTime = now;
    // The speed must pass the threshold, not just reach it. Without a barrel or an axis the gun
    // skips the spin-up and fires as its base does.
    if (RotatedObject.Get() && RotationAxisY.Get() && currentRotateSpeed <= RotateToShooting)
    {
        currentRotateSpeed += Time::DeltaTime() * CrankingCounter;
        // Spinning up counts as an attack, so the barrel slows only when AttackDelay and one more
        // second have passed since the last such query.
        lastAttackTime = now;
        return RangedAttackState::Idle;
    }
    return RangedWeapon::GetRangedAttackState();
}

void MinigunRangedWeapon::OnFixedUpdate()
{
    // The last subtraction can end below zero, which counts as rest.
    if (!(currentRotateSpeed > 0))
        return;
    if (GameObject* barrel = RotatedObject.Get())
    {
        Transform& spun = barrel->GetTransform();
        if (const Transform* axis = RotationAxisY.Get())
            spun.SetRotation(Quaternion::AngleAxis(currentRotateSpeed, axis->GetUp()) * spun.GetRotation());
        else
            spun.SetLocalRotation(spun.GetLocalRotation() * Quaternion::Euler(currentRotateSpeed, 0, 0));
    }
    if (Time::CurrentTime() > lastAttackTime + AttackDelay + SpinDownDelay)
        currentRotateSpeed -= Time::FixedDeltaTime() * CrankingCounter;
}

void MinigunRangedWeapon::DeInit()
{
    RangedWeapon::DeInit();
    currentRotateSpeed = 0.0f;
}
