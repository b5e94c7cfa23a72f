/*
 * Runs a loop of turning, settling and firing over a list of targets, advanced a little each
 * frame. OnUpdate picks the phase from the firing flag and the current index, while facingTime is
 * the clock of both the settling and the hold, so it goes back to zero at each change between
 * them. TurnToward does the turning and tells when settling may begin.
 */
#include "game/debug/TargetingDemoDriver.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputService.h"
#include "engine/math/Mathf.h"
#include "game/camera/CameraManager.h"
#include "game/camera/CameraMode.h"

#include <cmath>

static const bool targetingDemoDriverType =
    ComponentTypes::Register<TargetingDemoDriver>("TargetingDemoDriver");

namespace
{
constexpr const char* FireButton = "Fire";
constexpr float FacingTolerance = 1.0f; // degrees

float HeadingTo(const Transform& from, const Transform& to)
{
    const Vector3 line = to.GetPosition() - from.GetPosition();
    // With x first, 0 degrees points along +Z and 90 along +X: a target 5 m along +X gives
    // atan2(5, 0), so 90.
    return std::atan2(line.x, line.z) * Mathf::Rad2Deg;
}
} // namespace

void TargetingDemoDriver::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("Hero", Hero);
    visitor.Field("Targets", Targets);
    visitor.Field("TurnSpeed", TurnSpeed);
    visitor.Field("SettleTime", SettleTime);
    visitor.Field("FireHold", FireHold);
}

void TargetingDemoDriver::OnUpdate()
{
    Transform* hero = Hero.Get();
    if (!hero || Targets.empty())
        return;
    VirtualInput& buttons = Runtime::Current().GetService<InputService>().GetVirtual();
    // Handled before the target is looked up, so a target that vanishes during the hold doesn't
    // keep the button down.
    if (firing)
    {
        facingTime += Time::DeltaTime();
        if (facingTime < FireHold)
            return;
        buttons.ReleaseButton(FireButton);
        firing = false;
        ++shots;
        current = (current + 1) % static_cast<int>(Targets.size());
        facingTime = 0.0f;
        return;
    }
    const Transform* target = Targets[current].Get();
    if (!target)
    {
        current = (current + 1) % static_cast<int>(Targets.size());
        return;
    }
    if (!TurnToward(*target))
    {
        // A target that drifts out of tolerance starts the settling over.
        facingTime = 0.0f;
        return;
    }
    facingTime += Time::DeltaTime();
    if (facingTime < SettleTime)
        return;
    buttons.PressButton(FireButton);
    firing = true;
    facingTime = 0.0f;
}

bool TargetingDemoDriver::TurnToward(const Transform& target)
{
    Transform& hero = *Hero.Get();
    const float heading = hero.GetEulerAngles().y;
    const float wanted = HeadingTo(hero, target);
    if (std::abs(Mathf::DeltaAngle(heading, wanted)) <= FacingTolerance)
        return true;
    // At 90 degrees a second, a 0.02 s frame turns him at most 1.8 degrees, the short way round;
    // pitch and roll become zero.
    hero.SetRotation(Quaternion::Euler(
        0.0f, Mathf::MoveTowardsAngle(heading, wanted, TurnSpeed * Time::DeltaTime()), 0.0f));
    // The view turns with him, held straight behind as after a reset.
    if (CameraMode* view = CameraManager::Instance().GetCurrentCameraMode())
        view->Reset();
    return false;
}
