#pragma once

#include "engine/core/Component.h"

#include <span>
#include <string>

class Avatar;
class Rigidbody;

// One body of the ragdoll: the bone it rides and how it hangs on its parent's body.
struct RagdollBone
{
    enum class JointKind
    {
        None,      // the root body: nothing to hang on
        ConeTwist, // shoulders, hips, neck, waist: swings in a cone and twists a little
        Hinge,     // elbows and knees: bend about the bone's right axis only
    };

    const char* path; // below the figure's object
    JointKind joint;
    float massShare; // of the whole body's mass
    float minAngle;  // hinge limits or cone half-angle / twist, degrees
    float maxAngle;
};

// Turns the bones of the stand-in figure on the same object into a ragdoll: a capsule body per
// listed bone, sized from the avatar's blocks, hung on the nearest listed ancestor by a cone-twist
// or hinge joint. List it after the figure, whose bones it needs.
class HumanoidRagdoll : public Component
{
public:
    void Reflect(FieldVisitor& visitor) override;

    // The bones that get a body, parents before children.
    static std::span<const RagdollBone> Bones();

    // Adds what is missing (a second call adds nothing).
    void Build();

protected:
    void OnCreate() override;

private:
    void AddBody(const RagdollBone& bone, const Avatar& avatar);

    std::string avatarName = "Hero";
    float mass = 70.0f;
    std::string layerName = "SmallDynamic"; // ragdoll parts are light dynamic bodies
};
