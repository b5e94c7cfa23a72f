#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "game/character/SpritesForGetInButton.h"

#include <memory>
#include <vector>

class AnimationController;
class DrivableVehicle;
class GameObject;
class Player;
class SlowUpdateProc;

// The player's dealings with vehicles: the vehicles beside him he may take, getting in (a walk to
// the door that the player drives, then the seat), getting out calmly or jumping out at speed,
// dying in the seat, the instant seat changes of a model switch, and the get-in and get-out
// buttons. Everyone asks it whether the player rides and what.
class PlayerInteractionsManager : public Component
{
public:
    static constexpr float DropFromSpeedCar = 15.0f;              // m/s: faster, he jumps out of a car
    static constexpr float waitingTimeForVehicleButtons = 5.0f;   // s the buttons wait after an exit
    static constexpr float distanceForDisableGetIn = 6.0f;        // m: farther, a vehicle is no candidate
    static constexpr float DropFromSpeedMoto = 7.0f;      // m/s: faster, he jumps off a motorbike
    static constexpr float DropFromSpeedFastMoto = 20.0f; // m/s: faster, he lands as a ragdoll
    static constexpr float JumpOutFromCarAnimationLenght = 1.05f;       // s
    static constexpr float JumpOutFromMotoAnimationLenght = 0.2f;       // s
    static constexpr float JumpOutFromHelicopterAnimationLenght = 2.7f; // s of the leap from the air
    static constexpr float FallenBikeUpShare = 0.2f; // its up along the world's up: at most, it lies down
    static constexpr float FallenBikeLift = 1.0f;    // m a fallen bike is lifted to stand up
    static constexpr float SlowUpdatePeriod = 0.1f;               // s between choices of the vehicle
    static constexpr const char* GetInOutButton = "GetInOut";     // the virtual button of both HUD buttons

    static constexpr float GetInMotorcycleAnimationLength = 2.0f; // s a motorcycle's rider takes to get off
    static constexpr float GetInTweakTimeOut = 3.0f; // s the seat-pose blend may take after getting in
    static constexpr float SlideArrival = 0.1f;      // squared m from the entry point that end the slide

    bool inVehicle = false;                  // the player rides
    bool sitInVehicle = false;               // his body is taking the seat pose, in a vehicle he sits in
    bool MovePlayerToVehicle = false;        // the last slide onto the entry point runs
    float MovePlayerToVehicleSpeed = 10.0f;  // the slide's share of the way per second
    float RotatePlayerToVehicleSpeed = 1.0f; // its turn's share per frame: 1 turns at once
    float TweakingTic = 0.2f;                // the blend's share per frame, the vehicle's own while blending
    float tweakTimeOut = 0.0f;               // s the seat-pose blend may last
    bool forceEnter = false;                 // the vehicle still had a living driver when he took it
    // The chosen vehicle on foot, the driven one inside, the last one after getting out.
    Ref<DrivableVehicle> LastDrivableVehicle;
    Ref<GameObject> GetInVehicleButton;
    Ref<GameObject> GetOutVehicleButton;
    SpritesForGetInButton GetInSprites; // the get-in button's icon per kind of vehicle
    // Shown by the hero's sensor beside a metro entrance; the city has no metro to ride yet.
    Ref<GameObject> GetInMetroButton;

    // The scene's manager, made on first use when the scene has none.
    static PlayerInteractionsManager& Instance();

    void Reflect(FieldVisitor& visitor) override;
    void ListMethods(MethodList& methods) override;

    // The current player of the player manager; the scene's player without one; null when none.
    ::Player* Player() const;
    // The same hero, asked where no vehicle interactions need to exist (a death in a bare demo): making
    // the manager just to ask would leave one without its get-in buttons.
    static ::Player* CurrentPlayer();
    ::AnimationController* animationController() const;
    // False while the weapon in hand reloads.
    bool InteractionsAllowed() const;

    // A vehicle beside the hero that he may get into: a candidate, once.
    void NewNearestVehicle(DrivableVehicle& vehicle);
    const std::vector<Ref<DrivableVehicle>>& NearestVehicles() const { return nearestVehicles; }
    void ClearNearestVehicle() { nearestVehicles.clear(); }
    // A vehicle in the way of the hero's walk to a car door: it carves the navigation mesh.
    void AddObstacle(DrivableVehicle& vehicle);
    // The vehicles in the way stop carving the navigation mesh and are forgotten.
    void RemoveObstacles();
    const std::vector<Ref<DrivableVehicle>>& Obstacles() const { return vehiclesWithObstacles; }

    void ChooseNearestVehicle();
    // The get-in button: he starts walking to the chosen car's door.
    void GetIntoVehicle();
    bool IsAbleToInteractWithVehicle();
    // Seats him: the walk calls it at the door.
    void InteractionWithVehicle();
    // The entry his last walk to a door went to.
    std::size_t WalkEntry() const { return walkEntry; }
    bool IsPossibleGetOut() const;
    // The get-out button (false), or a vehicle that threw him off as a ragdoll (true).
    void GetOutFromVehicle(bool isRaggdol);
    // The player died in the seat of the vehicle he rides; nothing while he is on foot.
    void DieInCar();
    // Into the vehicle's seat at once, unwalked: a robot becoming its car, a model switch. A
    // transformer is the vehicle, so his body stays where it is.
    void InstantEnterVehicle(DrivableVehicle& vehicle, bool isTransformer);
    // Out of the vehicle he is a child of at once, unanimated: a model switch, a car becoming a robot.
    void InstantExitVehicle();
    // The seat pose: his skeleton, his hips, the seat's skeleton and its hips.
    Transform* SkeletonOfCharacter() const { return skeletonOfCharacter.Get(); }
    Transform* CharacterHips() const { return characterHips.Get(); }
    Transform* SkeletonInVehicle() const { return skeletonInVehicle.Get(); }
    Transform* DriverHips() const { return driverHips.Get(); }
    // The hips of the seat skeleton the vehicle poses its driver with (a bicycle's own rider rig);
    // null, said once, when the vehicle has none.
    Transform* GetDriverHips(DrivableVehicle& vehicle);
    // Moves the character's bone onto the sample's, or that share of the way; never a transformer.
    void MoveCharacterToSitPosition(Transform& character, Transform& sample, float tic);
    // Turns every bone of the character toward its same-named partner under the sample, or that share.
    void TweakingSkeleton(Transform& character, Transform& sample, float tic);
    // His hips back under his own skeleton: before a vehicle's model goes back to its pool.
    void ResetCharacterHipsParent();
    void StopTweakingSkeleton();
    // His skeleton handed to the seat skeleton's rig (a bicycle's animator poses it) or taken back.
    void SwitchSkeletons(bool on, bool isAnimatorRebind);

    // He drives: the vehicle he took has its controller.
    bool IsDrivingAVehicle() const;
    // Where he is for quests, marks and the police: his vehicle while he drives, else his lying body's
    // hips, else himself.
    Vector3 GetPlayerPosition() const;
    // A motorbike throws him off as a ragdoll once the get-off animation ends.
    bool IsReplaceOnRagdollAfterAnimation();

    // Shows or hides the get-in and get-out buttons, after waitingTimeForVehicleButtons when asked
    // to wait or just after getting out; a transformer hero has his transformation button instead.
    void SwitchInOutVehicleButtons(bool vehicleIn, bool vehicleOut, bool wait);
    // The get-in button's icon for the kind; a kind without an icon of its own, or an icon the atlases
    // lack (logged once), leaves the one it shows.
    void SwitchSpriteOnGetInButton(VehicleType kind);
    // The vehicle he rode is gone (blown up): on foot at once, the get-in button back after its wait.
    void ResetGetInOutButtons();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFixedUpdate() override;
    void OnUpdate() override;
    void OnLateUpdate() override;

private:
    // He starts his walk to that entry point, the first when the vehicle lacks it.
    void WalkToEntry(DrivableVehicle& vehicle, std::size_t entry);
    // A car's door: entry 0, but the other door when something stands against entry 0's side and
    // not against the other.
    std::size_t CarDoorToTake(DrivableVehicle& vehicle) const;
    void GetInOutCar(bool isIn);
    void GetInOutMoto(bool isIn, bool isRagdoll);
    void GetInOutBike(bool isIn);
    void GetInOutTank(bool isIn);
    void GetInOutHelicopter(bool isIn);
    void GetInOutMech(bool isIn);
    void CommonGetOut(DrivableVehicle& vehicle, bool isRaggdol);
    void ResetCamera(bool followPlayer);
    void SlideOntoEntryPoint();
    // The radio and the GPS the vehicle brings, on as he sits, off as he leaves.
    void SwitchVehicleServices(DrivableVehicle& vehicle, bool on);
    void BlendIntoSeatPose();
    // The entry he slides onto in the seat: a motorbike's on his side, the drag-out spot when he
    // takes the car from its driver, else the door his walk went to (entry 0 unless it stood against
    // a wall); null when the vehicle has no entries.
    Transform* SlideTarget(DrivableVehicle& vehicle) const;
    Routine SwitchGetInButtonLater();
    Routine SwitchGetOutButtonLater(bool vehicleOut);

    std::unique_ptr<SlowUpdateProc> slowUpdateProc;
    bool outFromCar = false;                                 // just got out: button changes wait
    bool currentStateForGetInButton = false;                 // what the get-in button shows after its wait
    std::size_t walkEntry = 0;                               // the entry of his last walk to a door
    std::vector<Ref<DrivableVehicle>> nearestVehicles;       // in the order they touched him
    std::vector<Ref<DrivableVehicle>> vehiclesWithObstacles; // carving for his walk
    Ref<Transform> skeletonOfCharacter;
    Ref<Transform> characterHips;
    Ref<Transform> skeletonInVehicle;
    Ref<Transform> driverHips;
    float defoultTic = 0.2f;                  // TweakingTic as the scene set it
    float tweakTimer = 0.0f;                  // s of blending so far
    Ref<DrivableVehicle> missingSkeletonSaid; // the vehicle whose missing seat skeleton was logged
};
