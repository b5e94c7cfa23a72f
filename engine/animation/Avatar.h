#pragma once

#include "engine/math/Vector3.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class JsonValue;

// The humanoid bones the game reaches by meaning rather than by path: feet for the ground
// checks, hands for weapons, the head for look-at, the elbows (lower arms) for IK hints.
enum class HumanBodyBones
{
    Hips,
    Spine,
    Chest,
    Neck,
    Head,
    LeftUpperArm,
    LeftLowerArm,
    LeftHand,
    RightUpperArm,
    RightLowerArm,
    RightHand,
    LeftUpperLeg,
    LeftLowerLeg,
    LeftFoot,
    LeftToes,
    RightUpperLeg,
    RightLowerLeg,
    RightFoot,
    RightToes,
    LastBone,
};
constexpr int HumanBoneCount = static_cast<int>(HumanBodyBones::LastBone);

const char* HumanBoneName(HumanBodyBones bone);

// A skeleton's bones by path below the animated object, parents first, each with its rest
// position and the block a stand-in figure draws for it (size zero: none).
struct AvatarBone
{
    std::string path; // "metarig/hips/spine"
    Vector3 position; // local, at rest
    Vector3 size;     // metres
    Vector3 center;   // of the block, in the bone's space: a limb hangs below its joint
};

// An avatar document (assets/animators/avatars/*.json):
//
//   { "name": "StandIn",
//     "bones": [ { "path": "metarig", "position": [0, 0, 0] },
//                { "path": "metarig/hips", "position": [0, 0.95, 0], "size": [0.32, 0.2, 0.2],
//                  "center": [0, 0, 0] } ],
//     "humanoid": { "Hips": "metarig/hips", "Head": "metarig/hips/spine/chest/neck/head" } }
class Avatar
{
public:
    std::string name;
    std::vector<AvatarBone> bones;
    std::array<std::string, HumanBoneCount> humanBones; // empty: the skeleton lacks that bone

    const std::string& GetBonePath(HumanBodyBones bone) const;
    bool IsHuman() const { return !humanBones[static_cast<int>(HumanBodyBones::Hips)].empty(); }

    static std::shared_ptr<Avatar> Read(std::string_view text, std::string_view name);
    static std::shared_ptr<Avatar> FromJson(const JsonValue& document, std::string_view name);
    static std::shared_ptr<Avatar> Load(const std::string& path);
};
