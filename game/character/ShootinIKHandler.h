#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class AnimationController;
class Animator;
class Transform;

// Puts the left hand on a two-handed gun's grip while the hero aims.
class ShootinIKHandler : public Component
{
public:
    Ref<Animator> anim; // the object's animator when unset
    float ikWeightHand = 1.0f;
    float ikWeightElbow = 1.0f;
    bool DoIKAnimation = false; // switched by the gun's grip point
    Ref<Transform> leftIKHandTarget;
    Ref<Transform> leftIKHandHint;
    Ref<AnimationController> animationController; // the object's driver when unset

    void Reflect(FieldVisitor& visitor) override;

protected:
    void OnCreate() override;
    void OnAnimatorIK(int layer) override;
};
