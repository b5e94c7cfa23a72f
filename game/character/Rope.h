#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/character/RopePointsMaker.h"
#include "game/character/RopeState.h"

#include <optional>

class LineRenderer;
class Material;
class Transform;

namespace RopeNamespace
{
// The hero's rope as a line from the hand to the target: it grows out along a tight spiral, the spiral
// straightens, and the straight line then stays on a hit or is drawn back in on a miss. Only drawn:
// the rope never touches physics. The line's points are in this object's own frame, which follows the
// hand every frame after the pose is set.
class Rope : public Component
{
public:
    static constexpr float PhiSpeed = 0.62831855f; // one turn every ten points
    static constexpr float MaxR = 0.1f;
    static constexpr float MaxL = 20.0f;
    static constexpr float Dz = 0.1f;

    Ref<Transform> HookPlaceholder; // the hand point; this object's own place when unset
    float increasingTime = 0.5f;    // each shot replaces both times
    float straighteningTime = 0.5f;
    float dragDecreasingTime = 0.1f;

    void Reflect(FieldVisitor& visitor) override;

    void ShootTarget(const Vector3& point, float increasing, float straightening);
    void ShootMovingTarget(Transform& object, const Vector3& withOffset, float increasing, float straightening);
    void ShootFail(const Vector3& direction, float maxDistance, float increasing, float straightening);
    void Decrease();
    void Disable();
    bool RopeEnabled() const;
    void SetRopeExpandProgress(float n);

    State GetState() const { return state; }
    bool FailShoot() const { return failShoot; }
    Vector3 Target() const;
    const RopePointsMaker& Maker() const { return *maker; }

protected:
    void OnCreate() override;
    void OnLateUpdate() override;

private:
    void Start();
    void FollowHook();
    void BeginShot(float distance);

    State state = State::disabled;
    float startTime = 0.0f;
    bool failShoot = false;
    Vector3 staticTarget;
    Ref<Transform> movingTarget;
    Vector3 offset;
    Material* mat = nullptr; // the line's own instance: the shared one may draw a map route too
    Ref<LineRenderer> lr;
    std::optional<RopePointsMaker> maker;
    float t = 0.0f;
};
} // namespace RopeNamespace
