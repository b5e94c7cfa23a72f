/*
 * Builds a physical ragdoll on an existing bone hierarchy from a fixed table of bones. On creation
 * it walks the table once, and for each bone finds the transform, looks up its size in the avatar,
 * adds a capsule and a rigid body, and joins it to the nearest ancestor that already has a body.
 * The table's order matters: a parent must have its body before its children look for it. A bone
 * that cannot be built is logged and skipped, and the rest go on.
 */
#include "game/character/HumanoidRagdoll.h"

#include "engine/animation/AnimationAssets.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConeTwistJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/LayerTable.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <array>

static const bool humanoidRagdollType = ComponentTypes::Register<HumanoidRagdoll>("HumanoidRagdoll");

namespace
{
using Kind = RagdollBone::JointKind;

// The eleven bodies of a classic ragdoll; the shares add up to the whole body.
constexpr std::array<RagdollBone, 11> RagdollBones{{
    {"metarig/hips", Kind::None, 0.16f, 0.0f, 0.0f},
    {"metarig/hips/spine/chest", Kind::ConeTwist, 0.20f, 25.0f, 15.0f},
    {"metarig/hips/spine/chest/neck/head", Kind::ConeTwist, 0.08f, 35.0f, 25.0f},
    {"metarig/hips/spine/chest/shoulder.L/upper_arm.L", Kind::ConeTwist, 0.06f, 80.0f, 30.0f},
    {"metarig/hips/spine/chest/shoulder.L/upper_arm.L/forearm.L", Kind::Hinge, 0.045f, -130.0f, 0.0f},
    {"metarig/hips/spine/chest/shoulder.R/upper_arm.R", Kind::ConeTwist, 0.06f, 80.0f, 30.0f},
    {"metarig/hips/spine/chest/shoulder.R/upper_arm.R/forearm.R", Kind::Hinge, 0.045f, -130.0f, 0.0f},
    {"metarig/hips/thigh.L", Kind::ConeTwist, 0.10f, 60.0f, 20.0f},
    {"metarig/hips/thigh.L/shin.L", Kind::Hinge, 0.075f, 0.0f, 130.0f},
    {"metarig/hips/thigh.R", Kind::ConeTwist, 0.10f, 60.0f, 20.0f},
    {"metarig/hips/thigh.R/shin.R", Kind::Hinge, 0.075f, 0.0f, 130.0f},
}};

// The body of the closest ancestor that has one: the bone a joint hangs on.
Rigidbody* ParentBody(Transform& bone, Transform& figure)
{
    // Starts above the bone, so its own new body is not found, and stops at the figure's object,
    // so a body there is not taken for a bone. Bones without a body are passed over: from the head
    // the walk skips the neck and ends at the chest.
    for (Transform* at = bone.GetParent(); at && at != &figure; at = at->GetParent())
        if (Rigidbody* body = at->GetGameObject().GetComponent<Rigidbody>())
            return body;
    return nullptr;
}

// A capsule along the block's longest side, as thick as its next longest.
void FitCapsule(CapsuleCollider& capsule, const AvatarBone& bone)
{
    // A block of 0.1 × 0.4 × 0.15 gives direction 1 (y), radius 0.075 and height 0.4. When sides
    // are equal the first axis wins.
    const std::array<float, 3> size{bone.size.x, bone.size.y, bone.size.z};
    const int longest = static_cast<int>(std::max_element(size.begin(), size.end()) - size.begin());
    float thickness = 0.0f;
    for (int axis = 0; axis < 3; ++axis)
        if (axis != longest)
            thickness = std::max(thickness, size[axis]);
    capsule.SetDirection(longest);
    capsule.SetRadius(thickness * 0.5f);
    capsule.SetHeight(std::max(size[longest], thickness));
    capsule.SetCenter(bone.center);
}
} // namespace

void HumanoidRagdoll::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("avatar", avatarName);
    visitor.Field("mass", mass);
    visitor.Field("layer", layerName);
}

std::span<const RagdollBone> HumanoidRagdoll::Bones()
{
    return RagdollBones;
}

// Runs as soon as the component is created, so the figure's bones must already exist by then.
void HumanoidRagdoll::OnCreate()
{
    Build();
}

void HumanoidRagdoll::Build()
{
    // Holding the shared pointer keeps the avatar alive for the whole loop.
    std::shared_ptr<const Avatar> avatar = GetService<AnimationAssets>().GetAvatar(avatarName);
    for (const RagdollBone& bone : RagdollBones)
        AddBody(bone, *avatar);
}

void HumanoidRagdoll::AddBody(const RagdollBone& bone, const Avatar& avatar)
{
    Transform* joint = GetTransform().Find(bone.path);
    if (!joint)
    {
        Log::Error("HumanoidRagdoll on '", GetGameObject().GetName(), "': no bone '", bone.path,
                   "'; list the stand-in figure first");
        return;
    }
    GameObject& part = joint->GetGameObject();
    // A body already present marks the bone as done, which is what makes a repeated Build
    // harmless.
    if (part.GetComponent<Rigidbody>())
        return;

    auto described = std::find_if(avatar.bones.begin(), avatar.bones.end(),
                                  [&](const AvatarBone& each) { return each.path == bone.path; });
    // A bone skipped here leaves no gap in the chain: without a chest body, the head and the upper
    // arms would hang on the hips.
    if (described == avatar.bones.end() || described->size.SqrMagnitude() <= 0.0f)
    {
        Log::Error("HumanoidRagdoll: avatar '", avatarName, "' gives no size for '", bone.path, "'");
        return;
    }
    // An unknown layer name gives a negative index, and the part then keeps the layer it has.
    if (int layer = LayerTable::Project().NameToLayer(layerName); layer >= 0)
        part.SetLayer(layer);
    FitCapsule(part.AddComponent<CapsuleCollider>(), *described);
    Rigidbody& body = part.AddComponent<Rigidbody>();
    // With the default 70 kg the hips get 70 × 0.16 = 11.2 kg.
    body.SetMass(mass * bone.massShare);

    Rigidbody* parent = ParentBody(*joint, GetTransform());
    switch (bone.joint)
    {
    case Kind::None:
        break;
    case Kind::ConeTwist: {
        ConeTwistJoint& cone = part.AddComponent<ConeTwistJoint>();
        cone.SetConnectedBody(parent);
        cone.SetAxis(Vector3::Down); // limbs and the spine's cone open along the bone
        // The table's first angle serves both swing directions and the second is the twist, so the
        // chest swings 25 degrees either way and twists 15.
        cone.SetSpans(bone.minAngle, bone.minAngle, bone.maxAngle);
        break;
    }
    case Kind::Hinge: {
        HingeJoint& hinge = part.AddComponent<HingeJoint>();
        hinge.SetConnectedBody(parent);
        hinge.SetAxis(Vector3::Right);
        // The sign sets which way the joint bends: forearms run from -130 to 0, shins from 0 to
        // 130.
        hinge.SetLimits(JointLimits{bone.minAngle, bone.maxAngle});
        hinge.SetUseLimits(true);
        break;
    }
    }
}
