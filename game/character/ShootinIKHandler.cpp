/*
 * Drives the left hand's inverse kinematics from a target and an optional elbow hint. OnCreate
 * fills in the links that were left unset, and each OnAnimatorIK call then passes the target's
 * current world pose to the animator. Nothing is passed unless the switch is on, the driver is
 * aiming and a target is set.
 */
#include "game/character/ShootinIKHandler.h"

#include "engine/animation/Animator.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/character/AnimationController.h"

static const bool shootinIKHandlerType = ComponentTypes::Register<ShootinIKHandler>("ShootinIKHandler");

void ShootinIKHandler::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    // DoIKAnimation is not among the visited fields, so it starts false until other code turns it
    // on.
    visitor.Field("anim", anim);
    visitor.Field("ikWeightHand", ikWeightHand);
    visitor.Field("ikWeightElbow", ikWeightElbow);
    visitor.Field("leftIKHandTarget", leftIKHandTarget);
    visitor.Field("leftIKHandHint", leftIKHandHint);
    visitor.Field("animationController", animationController);
}

void ShootinIKHandler::OnCreate()
{
    if (!anim.Get())
        anim = GetComponent<Animator>();
    if (!animationController.Get())
        animationController = GetComponent<AnimationController>();
}

void ShootinIKHandler::OnAnimatorIK(int)
{
    Animator* animator = anim.Get();
    const AnimationController* driver = animationController.Get();
    const Transform* target = leftIKHandTarget.Get();
    // The driver is tested for null before IsAming is called on it, so the order matters.
    if (!DoIKAnimation || !animator || !driver || !driver->IsAming() || !target)
        return;
    animator->SetIKPositionWeight(AvatarIKGoal::LeftHand, ikWeightHand);
    animator->SetIKRotationWeight(AvatarIKGoal::LeftHand, ikWeightHand);
    animator->SetIKPosition(AvatarIKGoal::LeftHand, target->GetPosition());
    animator->SetIKRotation(AvatarIKGoal::LeftHand, target->GetRotation());
    if (const Transform* hint = leftIKHandHint.Get())
    {
        animator->SetIKHintPositionWeight(AvatarIKHint::LeftElbow, ikWeightElbow);
        animator->SetIKHintPosition(AvatarIKHint::LeftElbow, hint->GetPosition());
    }
}
