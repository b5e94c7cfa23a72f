#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/core/TypeOfSound.h"
#include "game/weapons/ForceMultipliers.h"

#include <cstdint>

class AnimationController;
class HumanoidStatusNPC;
class Human;
class Player;
class Rigidbody;

// The super kick: while something stands in the trigger volume in front of the hero, within 5 m, and
// he is on the ground with the stamina for it, the kick control shows. A press plays the kick and,
// half a second later, hits and launches whatever is in front: a person becomes a flying ragdoll, a
// lying ragdoll is thrown again, a car or motorcycle is shoved, a loose prop knocked away. It sits
// on a child of the player model that carries the volume; the ability item switches it on and off.
class SuperKick : public Component
{
public:
    static constexpr const char* SuperKickAxisName = "SuperKick"; // the virtual button
    static constexpr float MaxKickDistance = 5.0f;                // m from the hero to the target
    static constexpr float KickCooldown = 3.0f;                   // s from a press to the next
    static constexpr float RagdollHitDamage = 1000.0f;            // what a lying limb takes

    // A kick is under way; nobody gets into a vehicle meanwhile.
    static bool isInKickState;

    Ref<GameObject> SuperKickButton;
    float TimeOffsetForAnimation = 0.5f; // s from the press to the hit
    float kickDamage = 100.0f;
    float HorizontalPushForce = 700.0f; // along the kick's forward
    float VerticalPushForce = 250.0f;   // along the kick's up
    bool IgnoreMass = true;             // the push scales with the body's mass: every body flies alike
    int staminaForKick = 50;
    ForceMultipliers multipliers;
    Ref<GameObject> lastTarget;    // the thing in front; none once it is gone
    Vector3 hitPosition;           // the target's position when chosen and when hit
    float distance = 0.0f;         // m from the hero to the target
    float currentMultipler = 1.0f; // the push factor last chosen for a vehicle or a person
    float kickTimer = 0.0f;        // cool-down, s; a new kick needs it below 0
    bool isAbleToKick = false;
    bool isGrounded = false;
    bool isEnoughStamina = false;
    bool isEnoughClose = false;
    Ref<::AnimationController> animationController;
    Ref<::Player> player;

    void Reflect(FieldVisitor& visitor) override;
    void ListMethods(MethodList& methods) override;

    // Ready to kick: a target close enough, on the ground, the stamina, the cool-down over, and the
    // hero himself free to act.
    bool KickConditions() const;
    // Forgets the target and the kick under way, and hides the control.
    void Reset();

protected:
    void OnStart() override;
    void OnFixedUpdate() override;
    void OnUpdate() override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    void EnableButton();
    void KickProcessing();
    void StaminaProcessing(bool spend);
    void GroundCheck();
    void DistanceCheck();
    void StartAnim();
    void Kick();
    void Push(Rigidbody& body, float multiplier);
    // The target while it is still the object chosen: not destroyed, not back in its pool or reused.
    GameObject* LiveTarget() const;
    void KickHuman(Human& human);
    void KickNpc(HumanoidStatusNPC& status);
    void KickOwnBody(GameObject& target, Rigidbody& body);
    void KickVehicle(Rigidbody& body);
    void PlaySound(TypeOfSound sound) const;
    Vector3 HeroForward() const;

    std::uint32_t targetSerial = 0; // the activation of lastTarget that was chosen
    // A target dropped for its distance is not chosen again while it stays in the volume: only
    // something that enters anew is.
    Ref<GameObject> droppedTarget;
};
