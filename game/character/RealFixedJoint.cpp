/*
 * Turns an upper arm and a forearm toward a target in the late update. OnStart makes a pivot with
 * a child and measures the bones; OnLateUpdate aims the upper arm through that pair, bends it,
 * aims the forearm, and blends from the rotations saved at its start. The root, if set, is turned
 * only while the solver works and gets its rotation back on both ways out.
 */
#include "game/character/RealFixedJoint.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Debug.h"

static const bool realFixedJointType = ComponentTypes::Register<RealFixedJoint>("RealFixedJoint");

namespace
{
constexpr float ReachMargin = 0.1f; // m short of a straight arm the solver stops

// Two points in the same place give no direction to look along, so the caller's fallback rotation
// stands in.
Quaternion Facing(const Vector3& from, const Vector3& to, const Quaternion& fallback)
{
    const Vector3 direction = to - from;
    return direction.SqrMagnitude() > 0.0f ? Quaternion::LookRotation(direction) : fallback;
}
} // namespace

void RealFixedJoint::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("Debug", Debug);
    visitor.Field("Forearm", Forearm);
    visitor.Field("Hand", Hand);
    visitor.Field("Target", Target);
    visitor.Field("RooTransform", RooTransform);
    visitor.Field("OfsetRotation", OfsetRotation);
    visitor.Field("ForearmOfsetRotation", ForearmOfsetRotation);
    visitor.Field("HandOfsetRotation", HandOfsetRotation);
    visitor.Field("Transition", Transition);
    visitor.Field("elbowAngle", elbowAngle);
}

void RealFixedJoint::OnStart()
{
    Scene& scene = GetGameObject().GetScene();
    GameObject& start = scene.CreateGameObject("JointStart");
    GameObject& end = scene.CreateGameObject("JointEnd");
    end.GetTransform().SetParent(&start.GetTransform());
    armIK = &start.GetTransform();
    armRotation = &end.GetTransform();
    const Transform* forearm = Forearm.Get();
    const Transform* hand = Hand.Get();
    if (!forearm || !hand)
        return;
    // Measured once, from the pose at start: turning the joints leaves these distances as they
    // are, and the triangle in OnLateUpdate rests on them.
    upperArmLength = Vector3::Distance(GetTransform().GetPosition(), forearm->GetPosition());
    forearmLength = Vector3::Distance(forearm->GetPosition(), hand->GetPosition());
    armLength = upperArmLength + forearmLength;
}

void RealFixedJoint::Aim(Transform& bone, const Vector3& along)
{
    Transform& pivot = *armIK.Get();
    Transform& carried = *armRotation.Get();
    const Vector3 origin = bone.GetPosition();
    // The order matters: the pivot faces `along` before its child takes the bone's rotation, so
    // the child holds the bone's offset from that line. Turning the pivot to the target then
    // swings the child by the same turn, and the bone copies it.
    pivot.SetPositionAndRotation(origin, Facing(origin, along, bone.GetRotation()));
    carried.SetPositionAndRotation(origin, bone.GetRotation());
    pivot.SetRotation(Facing(origin, Target->GetPosition(), pivot.GetRotation()));
    bone.SetRotation(carried.GetRotation());
}

void RealFixedJoint::OnLateUpdate()
{
    Transform* forearm = Forearm.Get();
    Transform* hand = Hand.Get();
    Transform* target = Target.Get();
    Transform* root = RooTransform.Get();
    if (!forearm || !hand || !target || !armIK.Get() || !armRotation.Get())
        return;
    Transform& arm = GetTransform();
    const Quaternion armBefore = arm.GetRotation();
    const Quaternion forearmBefore = forearm->GetRotation();
    const Quaternion rootBefore = root ? root->GetRotation() : Quaternion::Identity;
    if (root)
        root->SetRotation(Quaternion::Euler(OfsetRotation));

    Aim(arm, forearm->GetPosition());

    // The elbow's bend from the triangle of the two bones and the reach, never a straight arm.
    const Vector3 shoulder = arm.GetPosition();
    // With bones of 0.3 m each and a target 1 m away, reach is held at 0.5 m, the cosine is 0.25 /
    // 0.3 and the bend is about 33.6 degrees.
    const float reach =
        Mathf::Min(Vector3::Distance(shoulder, target->GetPosition()), armLength - ReachMargin);
    const float cosine = (reach * reach + upperArmLength * upperArmLength - forearmLength * forearmLength) /
                         (2.0f * reach * upperArmLength);
    const float bend = Mathf::Acos(cosine) * Mathf::Rad2Deg;
    // A target too near for the two bones to close a triangle gives a cosine above 1 or below -1,
    // which has no arc cosine.
    if (Mathf::IsNaN(bend))
    {
        if (root)
            root->SetRotation(rootBefore);
        return;
    }
    arm.RotateAround(shoulder, arm.GetForward(), -bend);

    Aim(*forearm, hand->GetPosition());
    const Vector3 toTarget = target->GetPosition() - shoulder;
    // The axis passes through shoulder and target, so this swings the elbow around that line
    // without moving either end of it.
    if (toTarget.SqrMagnitude() > 0.0f)
        arm.RotateAround(shoulder, toTarget.Normalized(), elbowAngle);
    if (Debug)
        ::Debug::DrawLine(shoulder, target->GetPosition(), Color::Cyan);

    Transition = Mathf::Clamp01(Transition);
    // A Transition of 0 gives the rotation saved before solving, 1 the solved one.
    arm.SetRotation(Quaternion::Slerp(armBefore, arm.GetRotation(), Transition));
    forearm->SetRotation(Quaternion::Slerp(forearmBefore, forearm->GetRotation(), Transition));
    forearm->SetEulerAngles(forearm->GetEulerAngles() + ForearmOfsetRotation);
    // The offsets come after the blend, so Transition does not scale them; HandOfsetRotation turns
    // the upper arm, not Hand.
    arm.SetEulerAngles(arm.GetEulerAngles() + HandOfsetRotation);
    if (root)
        root->SetRotation(rootBefore);
}
