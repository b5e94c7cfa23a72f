/*
 * Draws a rope shot as a sequence of timed states. A shot method stores the target and times, lets
 * FollowHook place and turn this object, and hands over to BeginShot, which builds the curve and
 * starts the clock. OnLateUpdate then moves from increasing through straightening to decreasing,
 * where a hit stays, or to dragDecreasing, which ends in Disable. The points are local with +z
 * toward the target, so FollowHook has to run before distances or points are worked out.
 */
#include "game/character/Rope.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"

static const bool ropeType = ComponentTypes::Register<RopeNamespace::Rope>("Rope");

namespace RopeNamespace
{
namespace
{
constexpr float LeastShotDistance = 1.0f; // a fixed target this near is not worth a rope
const char* const ProgressProperty = "_Progress";
} // namespace

void Rope::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("HookPlaceholder", HookPlaceholder);
    visitor.Field("increasingTime", increasingTime);
    visitor.Field("straighteningTime", straighteningTime);
    visitor.Field("dragDecreasingTime", dragDecreasingTime);
}

void Rope::OnCreate()
{
    Start();
}

void Rope::Start()
{
    // The maker doubles as the mark that setup is done. OnCreate and the shot methods all call
    // Start, and a repeat must not reset the state or look up the renderer again.
    if (maker)
        return;
    state = State::disabled;
    maker.emplace(PhiSpeed, MaxR, MaxL, Dz);
    lr = GetComponent<LineRenderer>();
    LineRenderer* line = lr.Get();
    if (!line)
    {
        Log::Error("Rope on '", GetGameObject().GetName(), "' has no LineRenderer: the rope is not drawn");
        return;
    }
    line->SetUseWorldSpace(false);
    mat = line->GetMaterial();
    line->SetEnabled(false);
}

Vector3 Rope::Target() const
{
    // A followed transform wins over the fixed point, and the offset is added in world axes,
    // unturned by that transform.
    if (const Transform* followed = movingTarget.Get())
        return followed->GetPosition() + offset;
    return staticTarget;
}

void Rope::FollowHook()
{
    Transform& own = GetTransform();
    if (const Transform* hand = HookPlaceholder.Get())
        own.SetPosition(hand->GetPosition());
    // Measured after the move to the hand, so the direction starts from the new place. On a miss
    // Target() moves along with this object, which leaves the shot's direction unchanged.
    const Vector3 toTarget = Target() - own.GetPosition();
    if (toTarget.SqrMagnitude() > 1e-8f)
        own.SetRotation(Quaternion::LookRotation(toTarget, Vector3::Up));
}

void Rope::BeginShot(float distance)
{
    const std::vector<Vector3>& curve = maker->CreateCurve(distance);
    startTime = Time::CurrentTime();
    state = State::increasing;
    t = 0.0f;
    SetRopeExpandProgress(0.0f);
    if (LineRenderer* line = lr.Get())
    {
        // Puts the full curve back: the previous shot may have left the line with only two points.
        line->SetPositions(curve);
        line->SetEnabled(true);
    }
}

void Rope::ShootTarget(const Vector3& point, float increasing, float straightening)
{
    Start();
    // Cleared because Target() would otherwise go on returning the transform followed by an
    // earlier shot.
    movingTarget = Ref<Transform>();
    staticTarget = point;
    FollowHook();
    const float distance = Vector3::Distance(GetTransform().GetPosition(), point);
    // The distance runs from the hand, as FollowHook has just moved this object there. At 1 m or
    // less the state, times and miss flag keep their values.
    if (distance <= LeastShotDistance)
        return;
    failShoot = false;
    increasingTime = increasing;
    straighteningTime = straightening;
    BeginShot(distance);
}

void Rope::ShootMovingTarget(Transform& object, const Vector3& withOffset, float increasing, float straightening)
{
    Start();
    movingTarget = &object;
    offset = withOffset;
    failShoot = false;
    increasingTime = increasing;
    straighteningTime = straightening;
    FollowHook();
    // The curve's length is fixed here; a target that moves while the rope grows changes its
    // direction, and the true end is set once the spiral is straight.
    BeginShot(Vector3::Distance(GetTransform().GetPosition(), Target()));
}

void Rope::ShootFail(const Vector3& direction, float maxDistance, float increasing, float straightening)
{
    Start();
    failShoot = true;
    // The missing line's end rides with the hand: it is the rope's own place plus the shot's reach.
    movingTarget = &GetTransform();
    offset = direction.Normalized() * maxDistance;
    increasingTime = increasing;
    straighteningTime = straightening;
    FollowHook();
    BeginShot(maxDistance);
}

void Rope::Decrease()
{
    state = State::dragDecreasing;
    // The drawing in counts its time from here, not from the shot.
    startTime = Time::CurrentTime();
}

void Rope::Disable()
{
    state = State::disabled;
    if (LineRenderer* line = lr.Get())
        line->SetEnabled(false);
}

bool Rope::RopeEnabled() const
{
    const LineRenderer* line = lr.Get();
    return line && line->IsEnabled();
}

void Rope::SetRopeExpandProgress(float n)
{
    if (mat)
        mat->SetFloat(ProgressProperty, n);
}

void Rope::OnLateUpdate()
{
    if (state == State::disabled || state == State::fail)
        return;
    LineRenderer* line = lr.Get();
    if (!line)
        return;
    FollowHook();
    const float now = Time::CurrentTime();
    switch (state)
    {
    case State::increasing:
        t = Mathf::Clamp01((now - startTime) / increasingTime);
        SetRopeExpandProgress(t);
        if (t >= 1.0f)
            state = State::straightening;
        break;
    case State::straightening: {
        // The clock still runs from the shot, so the growing time is taken off: 0.3 s after a shot
        // with both times at 0.2 s, t is 0.1 / 0.2 = 0.5.
        t = Mathf::Clamp01((now - startTime - increasingTime) / straighteningTime);
        const std::vector<Vector3>& straight = maker->straighteningPoints(t);
        const int count = Mathf::Min(line->GetPositionCount(), static_cast<int>(straight.size()));
        for (int i = 0; i < count; ++i)
            line->SetPosition(i, straight[i]);
        if (t >= 1.0f)
        {
            // The straightened points are swapped for a single segment, whose end is the target's
            // present place brought into this object's frame.
            const Vector3 end = GetTransform().InverseTransformPoint(Target());
            line->SetPositionCount(2);
            line->SetPosition(0, Vector3::Zero);
            line->SetPosition(1, end);
            if (failShoot)
                Decrease(); // a miss is drawn back in from here
            else
                state = State::decreasing;
        }
        break;
    }
    case State::decreasing:
        // Worked out anew every frame, since both the hand and the target may have moved since the
        // last one.
        line->SetPosition(1, GetTransform().InverseTransformPoint(Target()));
        break;
    case State::dragDecreasing:
        t = Mathf::Clamp01((now - startTime) / dragDecreasingTime);
        SetRopeExpandProgress(1.0f - t);
        if (t >= 1.0f)
            Disable();
        break;
    case State::disabled:
    case State::fail:
        break;
    }
}
} // namespace RopeNamespace
