#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "game/character/TransformerForm.h"

#include <cstdint>
#include <string>

class AnimationController;
class Animator;
class BaseNPC;
class BoxCollider;
class DontGoThroughThings;
class GameObject;
class HitEntity;
class Rigidbody;
struct Collision;
enum class TypeOfSound;

// A robot that folds into a car and back: the player's robot model and the robot NPCs alike. Folding
// plays the transformation model, then takes a car from the pool, hands it the robot's own health
// record and seats the robot in it; unfolding plays the model backwards, gives the car a record of
// its own, returns it to its pool and stands the robot where the car was. While a blast of the hero's
// own is held back during the fold, `transformating` is what others read.
class Transformer : public Component
{
public:
    static constexpr float relativeSpeedForHitSmallDynamic = 7.0f; // m/s: people and props start to sound
    static constexpr float relativeSpeedForStrongHit = 30.0f;      // m/s: the loud crash from here on
    static constexpr float relativeSpeedForHitBigDynamic = 2.0f;
    static constexpr float LightBodyMass = 5.0f;       // kg: lighter props clatter, heavier ones stay silent
    static constexpr float HitSoundPause = 1.0f;       // s between two clatters
    static constexpr float RayStartHeight = 1.0f;      // m above his feet, for the room ahead and behind
    static constexpr float RobotRayStartHeight = 1.5f; // m above where he will stand
    static constexpr float RobotRoomHeight = 4.0f;     // m free above him that a robot needs
    static constexpr float FlatForwardMin = 0.01f;     // shorter: the car stands on its nose or tail

    bool DebugLog = false;
    TransformerForm currentForm = TransformerForm::Robot;
    Ref<GameObject> robotModel;
    Ref<GameObject> transformationModel; // plays the fold with an animator of its own
    bool transformating = false;
    float timeToTPose = 0.3f;                // s standing still before the fold begins
    float timeToTransformation = 3.54f;      // s the transformation model plays
    Ref<GameObject> carPrefab;               // pooled
    Vector3 carOffset;                       // where the car stands, in his axes (right, up, forward)
    Ref<BoxCollider> transformationCollider; // grows into the car's shape while he folds
    bool isPlayer = false;
    float animationDirection = 1.0f;
    std::string SpaceCheckMask = "TransformerSpace"; // a named mask: what leaves no room for a car
    int SpaceCheckSizeFront = 3;                     // m free ahead that a car needs
    int SpaceCheckSizeBack = 2;                      // m free behind
    float transformationTryCD = 1.0f;                // s between two attempts

    void Reflect(FieldVisitor& visitor) override;

    // Takes his parts from the object; nothing when already done.
    void Init(TransformerForm form);
    // Stops a fold under way; Init must run again before the next one.
    void DeInit();
    // The transformation control's attempt.
    void Transform() { Transform(nullptr, nullptr); }
    // One attempt: a car given is the one he drove (a robot NPC's car on the road), the target whom he
    // goes for once he stands.
    void Transform(GameObject* existingCar, HitEntity* target);
    // Back on his feet at once, without the fold.
    void ResetToRobotForm();
    bool EnoughSpaceForCar();
    bool EnoughSpaceForRobot();

    bool IsInited() const { return inited; }
    GameObject* Car() const { return car.Get(); }
    // Leaves the car form behind without standing up: his death in the car and his resurrection.
    // The car gets a record of its own and goes back to its pool unless it went already.
    void DropCar();
    // His body's contact: the sound of what he ran into, by its layer and how hard.
    void OnContact(const Collision& collision);

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnFixedUpdate() override;
    void OnCollisionEnter(const Collision& collision) override { OnContact(collision); }

private:
    Routine CarTransformation();
    Routine RobotTransformation(Ref<GameObject> existingCar, Ref<HitEntity> target);
    void TakeCar();
    void StandBesideCar();
    void ReturnCar();
    void LeaveTheCarSeat();
    void EnableNpcController(bool enabled);
    void SetNpcBodySolid(bool solid);
    void PlayAtHim(TypeOfSound sound);
    void DebugLine(const char* line) const;
    std::uint32_t SpaceMask() const;
    bool ActionPressed();

    Ref<Animator> mainAnimator;
    Ref<Animator> transformAnimator;
    Ref<AnimationController> mainController;
    Ref<BaseNPC> baseNpc;
    Ref<HitEntity> owner;
    Ref<DontGoThroughThings> dontGoThroughThings;
    Ref<Rigidbody> rb;
    Ref<GameObject> car;
    std::uint32_t carSerial = 0; // the car's activation when he took it: a later owner keeps it
    Vector3 trColSize;
    Vector3 trColCenter;
    float transformationStartTime = 0.0f;
    float transformationTryTime = -1000.0f;
    float hitTimer = HitSoundPause;
    bool inited = false;
    bool colliderGrowing = false; // the collider is out and follows the fold
    bool actionHeld = false;      // the control was down last frame: a held press starts one attempt
    RoutineHandle transformation;
};
