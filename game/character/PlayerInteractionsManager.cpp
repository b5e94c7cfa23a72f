/*
 * Takes the player into and out of vehicles. A slow poll puts the nearest enterable vehicle into
 * LastDrivableVehicle and offers the get-in button; pressing it starts a walk to an entry point,
 * or for tanks and mechs seats him at once. InteractionWithVehicle does the seating, after which
 * each update slides his body onto the entry point and each late update blends his bones toward
 * the seat skeleton. Getting out runs a branch chosen by vehicle kind, then shared steps. The
 * flags inVehicle and MovePlayerToVehicle, with the animation driver's blend flag, decide which of
 * these may start.
 */
#include "game/character/PlayerInteractionsManager.h"

#include "engine/animation/Animator.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "engine/core/Log.h"
#include "engine/core/MethodList.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/LayerTable.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/SpriteAtlases.h"
#include "engine/ui/UIImage.h"
#include "game/camera/CameraManager.h"
#include "game/character/AnimationController.h"
#include "game/character/Player.h"
#include "game/character/PlayerDieManager.h"
#include "game/character/PlayerManager.h"
#include "game/character/SuperKick.h"
#include "game/controls/Controls.h"
#include "game/controls/ControlsPanelManager.h"
#include "game/controls/VehicleControlPanel.h"
#include "game/core/RadioManager.h"
#include "game/core/SlowUpdateProc.h"
#include "game/quests/GameEventManager.h"
#include "game/ui/GPSManager.h"
#include "game/ui/InGameLogManager.h"
#include "game/ui/MiniMap.h"
#include "game/vehicles/DrivableBike.h"
#include "game/vehicles/DrivableHelicopter.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/DummyDriver.h"
#include "game/vehicles/SimpleWheelController.h"
#include "game/vehicles/VehicleSpecific.h"

#include <algorithm>

static const bool playerInteractionsManagerType =
    ComponentTypes::Register<PlayerInteractionsManager>("PlayerInteractionsManager");

namespace
{
// The model's stored name, the log's way of saying which vehicle he took; its number when unnamed.
std::string ModelName(const DrivableVehicle& vehicle)
{
    // An unset prefab is treated as VehicleList::None, so the log line still gets some text.
    const VehicleSpecific* model = vehicle.VehicleSpecificPrefab.Get();
    const VehicleList kind = model ? model->Name : VehicleList::None;
    const char* name = SerialTraits<VehicleList>::Type().MemberName(static_cast<std::int64_t>(kind));
    return name ? name : std::to_string(static_cast<int>(kind));
}

// A body away from the HUD (a test ground) has no control panels to switch.
bool HasControlPanels()
{
    return FindInstance<ControlsPanelManager>({InstanceKind::FoundInScene, MissingInstance::Null}) != nullptr;
}

// Measured between the two transform origins, so a long vehicle counts as farther away than its
// nearest door.
float DistanceTo(const ::Player& player, DrivableVehicle& vehicle)
{
    return Vector3::Distance(player.GetTransform().GetPosition(), vehicle.GetTransform().GetPosition());
}

// The whole chain of parents must be active too: a button on a hidden panel does not count, and
// the key that stands in for it does nothing.
bool Shown(const Ref<GameObject>& button)
{
    const GameObject* object = button.Get();
    return object && object->IsActiveInHierarchy();
}

// A vehicle's own panel shows its get-out button once the get-in animation is over, which can be
// before the HUD's: a press on it gets him out as well.
bool OpenPanelShowsGetOut()
{
    const auto* manager =
        FindInstance<ControlsPanelManager>({InstanceKind::FoundInScene, MissingInstance::Null});
    // The cast gives null when the active panel is of another type, so a panel without a get-out
    // button answers false.
    const auto* panel =
        manager ? dynamic_cast<const VehicleControlPanel*>(manager->GetActivePanel()) : nullptr;
    return panel && Shown(panel->GetOutButton);
}

// The body's speed, whatever way it moves: m/s.
float BodySpeed(DrivableVehicle& vehicle)
{
    // Without a main rigidbody the speed reads 0, which is below any positive jump-out threshold,
    // so he steps out instead of jumping.
    const Rigidbody* body = vehicle.GetMainRigidbody();
    return body ? body->GetVelocity().Magnitude() : 0.0f;
}

// Level about its own length: pitch and heading kept.
void SetRollLevel(DrivableVehicle& vehicle)
{
    Transform& body = vehicle.GetTransform();
    const Vector3 angles = body.GetEulerAngles();
    body.SetRotation(Quaternion::Euler(angles.x, angles.y, 0.0f));
}

// Keeps just the heading: at pitch 20, heading 90 and roll 80 he ends at 0, 90, 0.
void SetUpright(::Player& player)
{
    Transform& body = player.GetTransform();
    body.SetRotation(Quaternion::Euler(0.0f, body.GetEulerAngles().y, 0.0f));
}
} // namespace

PlayerInteractionsManager& PlayerInteractionsManager::Instance()
{
    // Dereferenced without a test, which relies on CreatedOnUse supplying an instance when there
    // is none yet.
    return *FindInstance<PlayerInteractionsManager>({InstanceKind::CreatedOnUse});
}

void PlayerInteractionsManager::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    // These seven members are the ones handed to the visitor. Running state, such as inVehicle,
    // the timers and the skeleton references, stays out.
    visitor.Field("GetInVehicleButton", GetInVehicleButton);
    visitor.Field("GetOutVehicleButton", GetOutVehicleButton);
    visitor.Field("GetInSprites", GetInSprites);
    visitor.Field("GetInMetroButton", GetInMetroButton);
    visitor.Field("MovePlayerToVehicleSpeed", MovePlayerToVehicleSpeed);
    visitor.Field("RotatePlayerToVehicleSpeed", RotatePlayerToVehicleSpeed);
    visitor.Field("TweakingTic", TweakingTic);
}

void PlayerInteractionsManager::ListMethods(MethodList& methods)
{
    Component::ListMethods(methods);
    methods.Add("GetIntoVehicle", &PlayerInteractionsManager::GetIntoVehicle);
    methods.Add("GetOutFromVehicle", &PlayerInteractionsManager::GetOutFromVehicle);
}

void PlayerInteractionsManager::OnCreate()
{
    // The first instance registers itself; a later one leaves that registration alone.
    if (!SingleInstance<PlayerInteractionsManager>::Exists())
        RegisterInstance(*this);
}

void PlayerInteractionsManager::OnStart()
{
    // Copied before a blend can start, because BlendIntoSeatPose overwrites TweakingTic with the
    // vehicle's own rate.
    defoultTic = TweakingTic;
    // The callback captures this. The proc is owned by a member of the same component, so it does
    // not outlive what it points to.
    slowUpdateProc = std::make_unique<SlowUpdateProc>([this] { ChooseNearestVehicle(); }, SlowUpdatePeriod);
}

void PlayerInteractionsManager::OnFixedUpdate()
{
    // The search rests while he rides, so LastDrivableVehicle keeps naming the vehicle he sits in.
    // The null test covers steps that come before OnStart.
    if (slowUpdateProc && !inVehicle)
        slowUpdateProc->ProceedOnFixedUpdate();
}

void PlayerInteractionsManager::OnUpdate()
{
    // Runs ahead of the button test, whose early return would otherwise stop the slide on each
    // frame without a press.
    if (MovePlayerToVehicle)
        SlideOntoEntryPoint();
    if (!Controls::GetButtonDown(GetInOutButton))
        return;
    // The key and the pad's button press whichever HUD button shows, so they wait out its 5 s as a
    // finger would, and never walk him back to a car he left far behind.
    if (Shown(GetOutVehicleButton) || (inVehicle && OpenPanelShowsGetOut()))
        GetOutFromVehicle(false);
    else if (Shown(GetInVehicleButton))
        GetIntoVehicle();
}

void PlayerInteractionsManager::OnLateUpdate()
{
    // Left to the late update so that this frame's body slide is already done when the hips are
    // pulled toward the seat.
    BlendIntoSeatPose();
}

void PlayerInteractionsManager::SlideOntoEntryPoint()
{
    DrivableVehicle* vehicle = LastDrivableVehicle.Get();
    ::Player* player = Player();
    Transform* target = vehicle && player ? SlideTarget(*vehicle) : nullptr;
    if (!target)
    {
        // With the vehicle, the player or the entry point gone the slide ends here. A flag left
        // true would block both GetIntoVehicle and IsPossibleGetOut.
        MovePlayerToVehicle = false;
        return;
    }
    Transform& body = player->GetTransform();
    const Vector3 goal = target->GetPosition();
    // Each frame covers a share of the distance still left: at speed 5 and a frame of 0.02 s the
    // share is 0.1, so 1 m becomes 0.9 m, then 0.81 m. The clamp keeps a long frame from
    // overshooting the goal.
    body.SetPosition(Vector3::Lerp(body.GetPosition(), goal,
                                   Mathf::Clamp01(Time::DeltaTime() * MovePlayerToVehicleSpeed)));
    body.SetRotation(
        Quaternion::Slerp(body.GetRotation(), target->GetRotation(), RotatePlayerToVehicleSpeed));
    // Compares squared lengths, so SlideArrival is a squared distance: a value of 0.01 would mean
    // arriving within 0.1 m.
    if ((body.GetPosition() - goal).SqrMagnitude() >= SlideArrival)
        return;
    MovePlayerToVehicle = false;
    // An eased move closes in on its goal without quite reaching it, so the remainder is taken in
    // one step.
    body.SetPositionAndRotation(goal, target->GetRotation());
    // An enabled agent could go on moving a transform that now has to stay with the vehicle.
    if (NavMeshAgent* agent = player->GetComponent<NavMeshAgent>())
        agent->SetEnabled(false);
}

// Picks the entry by kind: the side he stands on for a motorcycle, index 3 for a forced entry,
// otherwise the index WalkToEntry settled on. An index past the end falls back to 0, so a forced
// entry into a vehicle with two entries uses the first. An empty list or an unset entry gives
// null, which ends the slide.
Transform* PlayerInteractionsManager::SlideTarget(DrivableVehicle& vehicle) const
{
    constexpr std::size_t DragOutEntry = 3; // where he stands to drag a driver out
    const std::vector<Ref<Transform>>& entries = vehicle.VehiclePoints.EnterFromPositions;
    std::size_t entry = 0;
    if (vehicle.GetVehicleType() == VehicleType::Motorbike)
    {
        const ::Player* player = Player();
        entry = player && vehicle.PointOnTheLeft(player->GetTransform().GetPosition()) ? 0 : 1;
    }
    else if (forceEnter)
        entry = DragOutEntry;
    else
        entry = walkEntry;
    if (entry >= entries.size())
        entry = 0;
    return entries.empty() ? nullptr : entries[entry].Get();
}

// Works while the animation driver's blend flag is up, one partial pull per frame.
// IsPossibleGetOut refuses while that flag is set, so the time limit here also decides how long he
// must stay seated.
void PlayerInteractionsManager::BlendIntoSeatPose()
{
    ::AnimationController* driver = animationController();
    if (!driver || !driver->TweakStart())
        return;
    if (Animator* animator = driver->MainAnimator.Get())
        animator->SetEnabled(false); // the seat pose, not the clips, holds his bones now
    // The test comes before the addition. With a limit of 1 s and frames of 0.25 s the timer
    // stands at 1.25 after the fifth frame, and the sixth clears the flag, resets the timer and
    // still makes one last pull.
    if (tweakTimer > tweakTimeOut)
    {
        driver->ClearTweakStart();
        tweakTimer = 0.0f;
    }
    else
        tweakTimer += Time::DeltaTime();
    DrivableVehicle* vehicle = LastDrivableVehicle.Get();
    Transform* hips = characterHips.Get();
    Transform* seat = driverHips.Get();
    // Tested after the timer has advanced, so a vehicle without a seat skeleton still runs out its
    // time and does not keep him from getting out.
    if (!vehicle || !hips || !seat)
        return;
    TweakingTic = vehicle->ToSitPositionLerpTic;
    // The hips go first: this hangs them beside the seat's hips and moves them, and the next call
    // turns them and the bones below.
    MoveCharacterToSitPosition(*hips, *seat, TweakingTic);
    TweakingSkeleton(*hips, *seat, TweakingTic);
}

// A bike carries its own metarig; other kinds have one under their model's player skeleton.
// Besides returning the hips, this records the skeleton in skeletonInVehicle, which
// SwitchSkeletons needs to find the rig. When no skeleton is found the old record is cleared, so
// it cannot point into an earlier vehicle.
Transform* PlayerInteractionsManager::GetDriverHips(DrivableVehicle& vehicle)
{
    Transform* skeleton = nullptr;
    if (const DrivableBike* bike = dynamic_cast<const DrivableBike*>(&vehicle))
        skeleton = bike->metarig.Get();
    else if (const VehicleSpecific* model = vehicle.GetVehicleSpecific())
        if (Transform* seat = model->PlayerSkeleton())
            skeleton = seat->Find("metarig");
    skeletonInVehicle = skeleton;
    Transform* hips = skeleton ? skeleton->Find("hips") : nullptr;
    // Remembers just the last vehicle reported: entering the same one twice logs once, while
    // entering A, B and A again logs three times.
    if (!hips && missingSkeletonSaid.Get() != &vehicle)
    {
        const VehicleSpecific* model = vehicle.GetVehicleSpecific();
        Log::Error("PlayerInteractionsManager on '", GetName(), "': the model '",
                   model ? model->GetName() : vehicle.GetName(),
                   "' has no seat skeleton with a metarig and its hips; he sits there unblended");
        missingSkeletonSaid = &vehicle;
    }
    return hips;
}

// Pulls the hips toward the seat by the share tic and is meant to be called repeatedly; a share of
// 1 or more copies the pose outright. A player flagged IsTransformer keeps his hips where they
// are, under their own parent.
void PlayerInteractionsManager::MoveCharacterToSitPosition(Transform& character, Transform& sample, float tic)
{
    if (const ::Player* player = Player(); player && player->IsTransformer)
        return;
    // Both hips now share a parent, so they ride along with the vehicle together. The world pose
    // is kept, or he would jump before the blend began.
    character.SetParent(sample.GetParent(), true);
    if (tic >= 1.0f)
    {
        character.SetPositionAndRotation(sample.GetPosition(), sample.GetRotation());
        return;
    }
    // At tic 0.25, hips 0.8 m from the seat are 0.6 m away after this call and 0.45 m after the
    // next.
    character.SetPositionAndRotation(Vector3::Lerp(character.GetPosition(), sample.GetPosition(), tic),
                                     Quaternion::Slerp(character.GetRotation(), sample.GetRotation(), tic));
}

namespace
{
// Down the whole hierarchy: a bone without a same-named partner keeps its pose, and so do its own.
void TurnTowardPartners(Transform& character, const Transform& sample, float tic)
{
    // A bone turns before its children do, since turning it afterwards would carry their finished
    // world rotations along. Positions are not copied, so his own bone lengths are kept.
    character.SetRotation(tic >= 1.0f
                              ? sample.GetRotation()
                              : Quaternion::Slerp(character.GetRotation(), sample.GetRotation(), tic));
    for (std::size_t i = 0; i < character.GetChildCount(); ++i)
    {
        Transform& child = character.GetChild(i);
        if (const Transform* partner = sample.Find(child.GetGameObject().GetName()))
            TurnTowardPartners(child, *partner, tic);
    }
}
} // namespace

// Poses the bones and marks him as sitting inside. sitInVehicle therefore rises with the first
// blended frame, later than inVehicle, and stays up until he is out or ResetGetInOutButtons clears
// it.
void PlayerInteractionsManager::TweakingSkeleton(Transform& character, Transform& sample, float tic)
{
    TurnTowardPartners(character, sample, tic);
    DrivableVehicle* vehicle = LastDrivableVehicle.Get();
    // On two wheels he rides, he does not sit in: hiding helpers leave him be.
    if (vehicle && vehicle->GetVehicleType() != VehicleType::Bicycle &&
        vehicle->GetVehicleType() != VehicleType::Motorbike)
        sitInVehicle = true;
}

// Undoes the reparenting done by MoveCharacterToSitPosition, keeping the hips' world pose. It does
// nothing while either reference is empty, and a repeated call just names the same parent again,
// so both a way out and CommonGetOut may call it.
void PlayerInteractionsManager::ResetCharacterHipsParent()
{
    if (Transform* hips = characterHips.Get())
        if (Transform* skeleton = skeletonOfCharacter.Get())
            hips->SetParent(skeleton, true);
}

// Ends the blend before its time. DieInCar needs this, as getting out is refused while the flag is
// up.
void PlayerInteractionsManager::StopTweakingSkeleton()
{
    if (::AnimationController* driver = animationController())
        driver->ClearTweakStart();
}

// Moves his whole skeleton between two hierarchies: on puts it under the vehicle's rig, off
// returns it to the player's root model. With isAnimatorRebind false the animators are left alone
// and just the parent, and for on the sibling order, changes.
void PlayerInteractionsManager::SwitchSkeletons(bool on, bool isAnimatorRebind)
{
    Transform* skeleton = skeletonOfCharacter.Get();
    if (!skeleton)
        return;
    if (on)
    {
        Transform* seat = skeletonInVehicle.Get();
        Transform* rig = seat ? seat->GetParent() : nullptr;
        // The rig is the parent of the skeleton GetDriverHips recorded. Without it his skeleton
        // stays where it is.
        if (!rig)
            return;
        skeleton->SetParent(rig, true);
        // Ahead of the rider skeleton beside it: bones are found by name, the first one first, so
        // the rebound animator poses his bones and leaves the rider's.
        skeleton->SetAsFirstSibling();
        if (!isAnimatorRebind)
            return;
        const auto* bike = dynamic_cast<const DrivableBike*>(LastDrivableVehicle.Get());
        // A bike may name its own animator; otherwise the one on the rig object is used.
        Animator* animator = bike && bike->animator ? bike->animator.Get()
                                                    : rig->GetGameObject().GetComponent<Animator>();
        // An animator keeps the bones it found earlier, so after the move it has to look them up
        // again.
        if (animator)
            animator->Rebind();
        return;
    }
    ::Player* player = Player();
    GameObject* model = player ? player->rootModel.Get() : nullptr;
    if (!model)
        return;
    skeleton->SetParent(&model->GetTransform(), true);
    if (!isAnimatorRebind)
        return;
    if (Animator* animator = model->GetComponent<Animator>())
        animator->Rebind();
    // The world pose was kept while changing parents, which would leave him at the offset he had
    // on the vehicle. Clearing the local pose puts the skeleton back at the model's origin.
    skeleton->SetLocalPosition(Vector3::Zero);
    skeleton->SetLocalRotation(Quaternion::Identity);
}

::Player* PlayerInteractionsManager::Player() const
{
    return CurrentPlayer();
}

::Player* PlayerInteractionsManager::CurrentPlayer()
{
    // The manager's player wins; the scene search serves when there is no manager or it has no
    // player yet. The result can still be null, so callers have to test it.
    if (const PlayerManager* players = PlayerManager::Instance())
        if (::Player* current = players->Player())
            return current;
    return Runtime::Current().FindObjectOfType<::Player>(true);
}

::AnimationController* PlayerInteractionsManager::animationController() const
{
    const ::Player* player = Player();
    return player ? player->GetAnimationController() : nullptr;
}

// Exists is asked before Instance, so the question can be answered in a scene without an event
// manager. A running massacre task or a recharging weapon forbids entering.
bool PlayerInteractionsManager::InteractionsAllowed() const
{
    if (GameEventManager::Exists() && GameEventManager::Instance().MassacreTaskActive)
        return false;
    const PlayerManager* players = PlayerManager::Instance();
    // Without a player manager there is no weapon state to wait for, and entering is allowed.
    return !players || !players->WeaponIsRecharging();
}

// Keeps each vehicle in the list once. ChooseNearestVehicle depends on that: its test for a size
// of 1 has to mean one vehicle, not one reported twice.
void PlayerInteractionsManager::NewNearestVehicle(DrivableVehicle& vehicle)
{
    for (const Ref<DrivableVehicle>& known : nearestVehicles)
        if (known.Get() == &vehicle)
            return;
    nearestVehicles.emplace_back(&vehicle);
}

void PlayerInteractionsManager::AddObstacle(DrivableVehicle& vehicle)
{
    // Just the vehicles that answered true are remembered, so RemoveObstacles takes down no
    // obstacle this manager was not told it had added.
    if (vehicle.AddObstacle())
        vehiclesWithObstacles.emplace_back(&vehicle);
}

void PlayerInteractionsManager::RemoveObstacles()
{
    // A vehicle destroyed since then resolves to null and is passed over; the list is emptied
    // either way.
    for (const Ref<DrivableVehicle>& known : vehiclesWithObstacles)
        if (DrivableVehicle* vehicle = known.Get())
            vehicle->RemoveObstacle();
    vehiclesWithObstacles.clear();
}

void PlayerInteractionsManager::ChooseNearestVehicle()
{
    // Destroyed vehicles go first, because the code below dereferences the remaining ones without
    // a test.
    std::erase_if(nearestVehicles, [](const Ref<DrivableVehicle>& vehicle) { return !vehicle.Get(); });
    ::Player* player = Player();
    if (nearestVehicles.empty() || !InteractionsAllowed() || !player)
    {
        SwitchInOutVehicleButtons(false, false, false);
        return;
    }
    if (nearestVehicles.size() == 1 && nearestVehicles[0]->IsAbleToEnter())
    {
        DrivableVehicle& only = *nearestVehicles[0].Get();
        if (DistanceTo(*player, only) < distanceForDisableGetIn)
        {
            LastDrivableVehicle = &only;
            SwitchInOutVehicleButtons(true, false, false);
        }
        else
        {
            // Once he is out of range the vehicle is forgotten, and it is offered again only after
            // NewNearestVehicle reports it anew.
            nearestVehicles.clear();
            SwitchInOutVehicleButtons(false, false, false);
        }
        return;
    }
    // With several candidates, a walk under way keeps its target; otherwise LastDrivableVehicle
    // could change to another vehicle halfway there.
    if (player->MoveToCar)
        return;
    // With a limit of 5 m a vehicle at exactly 5 m is dropped, in line with the strict comparison
    // for a single vehicle above.
    std::erase_if(nearestVehicles, [&](const Ref<DrivableVehicle>& vehicle) {
        return DistanceTo(*player, *vehicle.Get()) >= distanceForDisableGetIn;
    });
    DrivableVehicle* nearest = nullptr;
    // Holds no meaning until nearest is set, hence the null test ahead of the comparison.
    // Distances of 4, 2, 2 and 3 m select the third vehicle.
    float nearestDistance = 0.0f;
    for (const Ref<DrivableVehicle>& candidate : nearestVehicles)
    {
        if (!candidate->IsAbleToEnter())
            continue;
        const float distance = DistanceTo(*player, *candidate.Get());
        if (!nearest || distance <= nearestDistance) // on a tie the later one
        {
            nearest = candidate.Get();
            nearestDistance = distance;
        }
    }
    if (!nearest)
        return;
    // Stored before the buttons are switched, because the get-in icon is chosen from this
    // vehicle's kind.
    LastDrivableVehicle = nearest;
    SwitchInOutVehicleButtons(true, false, false);
}

// Starts the approach and, for the kinds that walk, no more than that: the seat itself is taken in
// InteractionWithVehicle. A slide, a blend or a ride already under way makes the press do nothing.
void PlayerInteractionsManager::GetIntoVehicle()
{
    DrivableVehicle* vehicle = LastDrivableVehicle.Get();
    ::Player* player = Player();
    ::AnimationController* driver = animationController();
    if (!vehicle || !player || !driver || driver->TweakStart() || inVehicle || MovePlayerToVehicle)
        return;
    if (!vehicle->IsAbleToEnter() || SuperKick::isInKickState || !driver->AnimOnGround() ||
        !player->IsActiveAndEnabled())
        return;
    walkEntry = 0; // the kinds without a walk sit down through their first entry
    switch (vehicle->GetVehicleType())
    {
    case VehicleType::Car:
        GetInOutCar(true);
        break;
    case VehicleType::Motorbike:
        GetInOutMoto(true, false);
        break;
    case VehicleType::Bicycle:
        GetInOutBike(true);
        break;
    case VehicleType::Tank:
        GetInOutTank(true);
        return; // he climbs in through the hatch at once: no walk to find a way for
    case VehicleType::Copter:
    {
        // A helicopter standing in water is not boarded at all.
        const WaterSensor* water = vehicle->GetWaterSensor();
        if (water && water->InWater())
            return;
        GetInOutHelicopter(true);
        break;
    }
    case VehicleType::Mech:
        GetInOutMech(true);
        return;
    default:
        return; // the other kinds are taken their own ways, not by this button
    }
    // Tanks, mechs, a refused helicopter and the kinds not handled here have already returned, so
    // an obstacle is raised just for an entry that involves a walk.
    AddObstacle(*vehicle);
}

bool PlayerInteractionsManager::IsAbleToInteractWithVehicle()
{
    DrivableVehicle* vehicle = LastDrivableVehicle.Get();
    return vehicle && vehicle->IsAbleToEnter();
}

// Seats him: takes the vehicle, hangs him under it and starts the slide, while the blend waits for
// the animation driver's flag. The conditions are tested again, since a massacre task or a reload
// may have begun during the walk.
void PlayerInteractionsManager::InteractionWithVehicle()
{
    DrivableVehicle* vehicle = LastDrivableVehicle.Get();
    ::Player* player = Player();
    if (!InteractionsAllowed() || !vehicle || !player)
        return;
    // The walk is over, so the obstacles raised for it come down before he is moved to the
    // vehicle.
    RemoveObstacles();
    DummyDriver* seated = vehicle->GetGameObject().GetComponentInChildren<DummyDriver>();
    // A living driver still in the seat makes this a forced entry; a dead one or an empty seat
    // does not. SlideTarget reads the flag later to choose where he stands.
    forceEnter = seated && !seated->DriverDead && seated->HaveDriver();
    SwitchVehicleServices(*vehicle, true);
    MovePlayerToVehicle = true;
    // Comes before GetDriverHips looks for the seat skeleton, the same order InstantEnterVehicle
    // keeps.
    vehicle->Drive(*player);
    // His skeleton and hips are noted before the blend moves the hips away, because
    // ResetCharacterHipsParent needs both to put them back.
    skeletonOfCharacter = player->GetMetarig();
    characterHips = player->GetHips();
    driverHips = GetDriverHips(*vehicle);
    // Keeping the world pose lets the slide start from where he stands, and from here on he moves
    // with the vehicle.
    player->GetTransform().SetParent(&vehicle->GetTransform(), true);
    player->GetInOutVehicle(true, forceEnter, *vehicle, false);
    if (VehicleController* controller = vehicle->GetController())
        controller->Animate(*vehicle);
    // A motorcycle's own rider is still in the seat while he climbs on.
    const bool riderStillOn = seated && vehicle->GetVehicleType() == VehicleType::Motorbike;
    player->ProceedDriverStatus(*vehicle, true, riderStillOn ? GetInMotorcycleAnimationLength : 0.0f);
    ClearNearestVehicle();
    // Asking for the wait delays the get-out button as well, so it does not appear in the middle
    // of climbing in.
    SwitchInOutVehicleButtons(false, true, true);
    if (seated)
        seated->InitOutOfVehicle(forceEnter, player, IsReplaceOnRagdollAfterAnimation());
    InGameLogManager::Instance().RegisterNewMessage(MessageType::SitInCar, ModelName(*vehicle));
    if (MiniMap* map = MiniMap::Instance())
        map->SetTarget(vehicle->GetMiniMapIconTarget());
    // From here the nearest-vehicle search rests, and getting out becomes possible as soon as
    // neither the slide nor the blend is running.
    inVehicle = true;
    if (GameEventManager::Exists())
        GameEventManager::Instance().RefreshQwestArrow();
}

// LastDrivableVehicle also holds a vehicle that is merely offered by the get-in button, so having
// one is not enough: it must have a controller too.
bool PlayerInteractionsManager::IsDrivingAVehicle() const
{
    const DrivableVehicle* vehicle = LastDrivableVehicle.Get();
    return vehicle && vehicle->GetController();
}

// The vehicle comes first, then the ragdoll's hips, then his own transform, since a ragdoll's body
// can lie away from the root it belongs to. Without a player the answer is the world origin, which
// a caller cannot tell from a real position there.
Vector3 PlayerInteractionsManager::GetPlayerPosition() const
{
    if (IsDrivingAVehicle())
        return LastDrivableVehicle->GetTransform().GetPosition();
    const ::Player* player = Player();
    if (!player)
        return Vector3::Zero;
    if (const Transform* hips = player->GetRagdollHips())
        return hips->GetPosition();
    return player->GetTransform().GetPosition();
}

bool PlayerInteractionsManager::IsReplaceOnRagdollAfterAnimation()
{
    DrivableVehicle* vehicle = LastDrivableVehicle.Get();
    return vehicle && vehicle->GetVehicleType() == VehicleType::Motorbike;
}

void PlayerInteractionsManager::SwitchVehicleServices(DrivableVehicle& vehicle, bool on)
{
    const VehicleSpecific* model = vehicle.VehicleSpecificPrefab.Get();
    if (model && model->HasRadio)
        if (RadioManager* radio = RadioManager::Instance())
            on ? radio->EnableRadio() : radio->DisableRadio();
    // A scene without routes (a showcase, a test ground) has no GPS to switch.
    GPSManager* gps = FindInstance<GPSManager>({InstanceKind::FoundInScene, MissingInstance::Null});
    // Switching on needs a vehicle that has GPS; switching off goes through for every vehicle, so
    // leaving one without GPS still turns it off.
    if (gps && (vehicle.HasGps() || !on))
        gps->EnableGPS(on);
}

// He has to be settled in the seat: riding, with neither the slide nor the blend running. A
// missing animation controller counts as no blend.
bool PlayerInteractionsManager::IsPossibleGetOut() const
{
    const ::AnimationController* driver = animationController();
    return LastDrivableVehicle.Get() && !(driver && driver->TweakStart()) && inVehicle &&
           !MovePlayerToVehicle;
}

void PlayerInteractionsManager::GetOutFromVehicle(bool isRaggdol)
{
    if (!IsPossibleGetOut())
        return;
    DrivableVehicle& vehicle = *LastDrivableVehicle.Get();
    ::Player* player = Player();
    if (!player)
        return;
    // Deep water overrides the vehicle's kind: he is detached, shown and set upright at once, with
    // no speed test and no jump.
    if (vehicle.DeepInWater)
    {
        player->GetTransform().SetParent(nullptr);
        ResetCharacterHipsParent();
        // A tank or a mech hid the model on the way in, and their own branches, which would show
        // it again, are bypassed here.
        if (GameObject* model = player->rootModel.Get())
            model->SetActive(true);
        player->GetInOutVehicle(false, false, vehicle, true);
        SetUpright(*player);
    }
    else
        switch (vehicle.GetVehicleType())
        {
        case VehicleType::Car:
            GetInOutCar(false);
            break;
        case VehicleType::Motorbike:
            GetInOutMoto(false, isRaggdol);
            break;
        case VehicleType::Bicycle:
            GetInOutBike(false);
            break;
        case VehicleType::Tank:
            GetInOutTank(false);
            break;
        case VehicleType::Copter:
            GetInOutHelicopter(false);
            break;
        case VehicleType::Mech:
            GetInOutMech(false);
            break;
        default:
            break; // the common steps alone
        }
    // Comes last because the branches still read the speed and the controller of a vehicle he has
    // not yet given up.
    CommonGetOut(vehicle, isRaggdol);
}

// Sets the goal of the walk and leaves the moving to the player. A missing or unset entry falls
// back to the first one, and without that to the vehicle's own transform. The player is
// dereferenced untested, so callers must have checked him.
void PlayerInteractionsManager::WalkToEntry(DrivableVehicle& vehicle, std::size_t entry)
{
    ::Player& player = *Player();
    const std::vector<Ref<Transform>>& entries = vehicle.VehiclePoints.EnterFromPositions;
    Transform* target = entry < entries.size() ? entries[entry].Get() : nullptr;
    // Records the index really used so that the slide ends at the point he walked to: asking for 1
    // on a vehicle with one entry stores 0.
    walkEntry = target ? entry : 0;
    if (!target && !entries.empty())
        target = entries[0].Get();
    player.MoveToCar = true;
    player.CarToMove = target ? target : &vehicle.GetTransform();
    tweakTimeOut = GetInTweakTimeOut;
}

// Takes the second door just when the first is blocked and the second is clear. With both blocked
// the answer is 0, so he still heads for the first.
std::size_t PlayerInteractionsManager::CarDoorToTake(DrivableVehicle& vehicle) const
{
    constexpr std::size_t OtherDoor = 1;
    const std::vector<Ref<Transform>>& entries = vehicle.VehiclePoints.EnterFromPositions;
    const ::Player* player = Player();
    // Both entries have to resolve, as their positions are read below without another test.
    if (!player || entries.size() <= OtherDoor || !entries[0].Get() || !entries[OtherDoor].Get())
        return 0;
    const std::uint32_t mask = LayerTable::Project().NamedMask(player->BlockedLayerMask);
    const bool doorBlocked = vehicle.IsDoorSideBlocked(mask, entries[0]->GetPosition());
    return doorBlocked && !vehicle.IsDoorSideBlocked(mask, entries[OtherDoor]->GetPosition()) ? OtherDoor : 0;
}

// The vehicle and the player are dereferenced untested, here and in the sibling branches, because
// GetIntoVehicle and GetOutFromVehicle have already checked them.
void PlayerInteractionsManager::GetInOutCar(bool isIn)
{
    DrivableVehicle& vehicle = *LastDrivableVehicle.Get();
    ::Player& player = *Player();
    if (isIn)
    {
        WalkToEntry(vehicle, CarDoorToTake(vehicle));
        skeletonOfCharacter = player.GetMetarig();
        return;
    }
    VehicleController* controller = vehicle.GetController();
    // A car without a controller, or one whose controller does not allow an exit, counts as
    // crashed. The flag matters for stepping out; the jump below does not use it.
    const bool crash = !controller || !controller->EnabledToExit();
    // At DropFromSpeedCar or faster he jumps, and the early return means StopVehicle is not
    // called. Slower, or in a car without an exit animation, the car is stopped and he steps out
    // upright.
    if (BodySpeed(vehicle) >= DropFromSpeedCar && vehicle.HasExitAnimation())
    {
        ResetCharacterHipsParent();
        player.JumpOutFromVehicle(true, JumpOutFromCarAnimationLenght, true, true, false, false, &vehicle);
        return;
    }
    if (controller)
        controller->StopVehicle(true);
    ResetCharacterHipsParent();
    player.GetInOutVehicle(false, false, vehicle, crash);
    SetUpright(player);
}

// Getting in first stands the bike up and holds it there, then sends him to the nearer side.
// Getting out splits by speed and by whether he leaves as a ragdoll.
void PlayerInteractionsManager::GetInOutMoto(bool isIn, bool isRagdoll)
{
    DrivableVehicle& vehicle = *LastDrivableVehicle.Get();
    ::Player& player = *Player();
    Transform& bike = vehicle.GetTransform();
    Rigidbody* body = vehicle.GetMainRigidbody();
    if (isIn)
    {
        // The dot product is the cosine of the tilt: 1 upright, 0.5 at 60 degrees, 0 lying on its
        // side. A bike at or below the limit is lifted before it is turned, so its wheels do not
        // come up inside the ground.
        if (Vector3::Dot(bike.GetUp(), Vector3::Up) <= FallenBikeUpShare)
            bike.SetPosition(bike.GetPosition() + Vector3::Up * FallenBikeLift);
        // A fallen bike's wheels grew in the air; back on them it must not bounce.
        for (SimpleWheelController* wheel : vehicle.GetGameObject().GetComponentsInChildren<SimpleWheelController>(true))
            wheel->ResetWheelCollider();
        // Built from the forward direction alone, the rotation takes world up as its other axis:
        // the roll goes, heading and pitch stay.
        bike.SetRotation(Quaternion::LookRotation(bike.GetForward()));
        if (body)
        {
            // Added to the constraints already set, so that the bike does not tip over while he
            // walks up to it.
            body->SetConstraints(body->GetConstraints() | FreezeRotationZ);
            body->SetVelocity(Vector3::Zero);
        }
        WalkToEntry(vehicle, vehicle.PointOnTheLeft(player.GetTransform().GetPosition()) ? 0 : 1);
        return;
    }
    const float speed = BodySpeed(vehicle);
    // With limits of, say, 5 and 15 m/s, a speed of 10 makes him jump with the fast flag false,
    // and 15 sets it. A ragdoll takes the lower path at whatever speed.
    if (speed >= DropFromSpeedMoto && !isRagdoll)
    {
        player.GetTransform().SetParent(nullptr);
        ResetCharacterHipsParent();
        player.ResetRotation();
        player.JumpOutFromVehicle(true, JumpOutFromMotoAnimationLenght, speed >= DropFromSpeedFastMoto, true,
                                  false, false, &vehicle);
        if (body)
            body->SetConstraints(RigidbodyConstraintsNone); // the riderless bike falls over
        return;
    }
    ResetCharacterHipsParent();
    player.ResetRotation();
    vehicle.StopVehicle();
    player.GetInOutVehicle(false, false, vehicle, isRagdoll);
}

void PlayerInteractionsManager::GetInOutBike(bool isIn)
{
    DrivableVehicle& vehicle = *LastDrivableVehicle.Get();
    ::Player& player = *Player();
    if (isIn)
    {
        SetRollLevel(vehicle);
        if (Rigidbody* body = vehicle.GetMainRigidbody())
            body->SetConstraints(body->GetConstraints() | FreezeRotationZ);
        WalkToEntry(vehicle, 0);
        return;
    }
    ResetCharacterHipsParent();
    // The hips went back under the skeleton in the step before, so the rebound animator finds the
    // whole chain of bones below his model.
    SwitchSkeletons(false, true);
    player.GetInOutVehicle(false, false, vehicle, false);
}

// Serves the mech as well, through GetInOutMech. The model is hidden on the way in and has to be
// shown again by every way out.
void PlayerInteractionsManager::GetInOutTank(bool isIn)
{
    DrivableVehicle& vehicle = *LastDrivableVehicle.Get();
    ::Player& player = *Player();
    GameObject* model = player.rootModel.Get();
    if (isIn)
    {
        // A seat refused now (a massacre, a reload) must not leave him invisible beside the hull.
        if (!InteractionsAllowed())
            return;
        // Inside the hull nothing of him shows.
        if (model)
            model->SetActive(false);
        InteractionWithVehicle();
        return;
    }
    ResetCharacterHipsParent();
    if (model)
        model->SetActive(true);
    player.GetInOutVehicle(false, false, vehicle, false);
}

void PlayerInteractionsManager::GetInOutHelicopter(bool isIn)
{
    DrivableVehicle& vehicle = *LastDrivableVehicle.Get();
    ::Player& player = *Player();
    if (isIn)
    {
        WalkToEntry(vehicle, 0);
        SetRollLevel(vehicle);
        return;
    }
    ResetCharacterHipsParent();
    // On the ground he steps out and in the air he jumps. A vehicle of the copter kind that is not
    // a DrivableHelicopter cannot be asked, and is treated as grounded.
    const auto* helicopter = dynamic_cast<const DrivableHelicopter*>(&vehicle);
    if (!helicopter || helicopter->IsGrounded())
        player.GetInOutVehicle(false, false, vehicle, false);
    else
        player.JumpOutFromVehicle(true, JumpOutFromHelicopterAnimationLenght, false, false, true, true, &vehicle);
}

void PlayerInteractionsManager::GetInOutMech(bool isIn)
{
    GetInOutTank(isIn);
    if (isIn)
        return;
    if (CameraManager* camera = FindInstance<CameraManager>({InstanceKind::FoundInScene, MissingInstance::Null}))
        camera->SetCameraConfigMode("Default");
}

// The steps shared by every kind and by deep water. By now the branch has moved him, so what
// remains is handing back the camera, the controls, the map, the services and the vehicle, and
// then the flags.
void PlayerInteractionsManager::CommonGetOut(DrivableVehicle& vehicle, bool isRaggdol)
{
    // Whatever way out he took: the pooled model must never take his hips into its pool.
    ResetCharacterHipsParent();
    // For a ragdoll just the camera's mode is reset; its target is not set to the player's
    // transform.
    ResetCamera(!isRaggdol);
    if (HasControlPanels())
        Controls::SetControlsSubPanel(ControlsType::Character, 0);
    if (MiniMap* map = MiniMap::Instance())
        map->ResetTarget();
    SwitchVehicleServices(vehicle, false);
    vehicle.GetOut();
    if (::Player* player = Player())
        player->ProceedDriverStatus(vehicle, false, 0.0f);
    // A vehicle that can still be entered is offered again, though after the wait, so the button
    // does not return under the finger that has just pressed get-out.
    if (vehicle.IsAbleToEnter())
        SwitchInOutVehicleButtons(true, false, true);
    // While this is up, a button switch goes through the wait even when called with wait false.
    // SwitchGetOutButtonLater takes it down.
    outFromCar = true;
    inVehicle = false;
    if (GameEventManager::Exists())
        GameEventManager::Instance().RefreshQwestArrow();
    sitInVehicle = false;
}

void PlayerInteractionsManager::ResetCamera(bool followPlayer)
{
    CameraManager* camera = FindInstance<CameraManager>({InstanceKind::FoundInScene, MissingInstance::Null});
    if (!camera)
        return;
    camera->ResetCameraMode();
    camera->SetCameraConfigMode("Default");
    if (::Player* player = Player(); player && followPlayer)
        camera->SetCameraTarget(&player->GetTransform());
}

void PlayerInteractionsManager::DieInCar()
{
    // The ways out clear inVehicle, so a repeated call after he has left ends here.
    if (!inVehicle)
        return;
    if (PlayerDieManager* dieManager = PlayerDieManager::Instance())
    {
        dieManager->dieInCar = true;
        dieManager->OnPlayerDie();
    }
    if (CameraManager* camera =
            FindInstance<CameraManager>({InstanceKind::FoundInScene, MissingInstance::Null}))
        if (CameraMode* dead = camera->FindCameraModeByType(CameraMode::Type::Dead))
            camera->SetMode(dead);
    // He may die while still climbing in. IsPossibleGetOut refuses during a slide or a blend, so
    // both are ended before GetOutFromVehicle is called.
    MovePlayerToVehicle = false;
    StopTweakingSkeleton();
    ::Player* player = Player();
    DrivableVehicle* vehicle = LastDrivableVehicle.Get();
    if (!player || !vehicle)
        return;
    if (player->IsTransformer)
    {
        InstantExitVehicle();
        return;
    }
    // The ordinary way out runs first, with all its clean-up; the switch below then decides how
    // the body falls. The vehicle was taken into a local above, and both parts use it.
    GetOutFromVehicle(false);
    switch (vehicle->GetVehicleType())
    {
    case VehicleType::Car:
    {
        ResetCharacterHipsParent();
        // Without an exit animation there is nothing to play, so the length passed is 0.
        const float animation = vehicle->HasExitAnimation() ? JumpOutFromCarAnimationLenght : 0.0f;
        player->JumpOutFromVehicle(false, animation, true, false, false, false, vehicle);
        vehicle->ResetDriver();
        break;
    }
    case VehicleType::Motorbike:
    case VehicleType::Copter:
        player->GetTransform().SetParent(nullptr);
        ResetCharacterHipsParent();
        player->ReplaceOnRagdoll(false, false);
        break;
    case VehicleType::Bicycle:
        SwitchSkeletons(false, true);
        player->ReplaceOnRagdoll(false, false);
        break;
    default:
        break; // he lies dead inside: the hull or the cockpit hides him
    }
}

// Seats him without walk, obstacles or the get-in animation's delay. Neither IsAbleToEnter nor
// InteractionsAllowed is asked, so the choice of vehicle rests with the caller.
void PlayerInteractionsManager::InstantEnterVehicle(DrivableVehicle& vehicle, bool isTransformer)
{
    ::Player* player = Player();
    if (!player)
        return;
    LastDrivableVehicle = &vehicle;
    forceEnter = false; // a seat taken at once has nobody to drag out of it
    walkEntry = 0;
    SwitchVehicleServices(vehicle, true);
    skeletonOfCharacter = player->GetMetarig();
    characterHips = player->GetHips();
    // The seat skeleton belongs to the pooled model the controller brings, so the vehicle is taken
    // before he is posed in it.
    vehicle.Drive(*player);
    // A transformer is neither posed in a seat nor hung under the vehicle, and no slide is started
    // for him.
    if (!isTransformer)
    {
        driverHips = GetDriverHips(vehicle);
        player->GetTransform().SetParent(&vehicle.GetTransform(), true);
        Transform* hips = characterHips.Get();
        if (Transform* seat = driverHips.Get(); hips && seat)
            MoveCharacterToSitPosition(*hips, *seat, 1.0f);
        // The hips are in place already, but his root is still where he stood; the slide brings it
        // to the entry point.
        MovePlayerToVehicle = true;
    }
    player->GetInOutVehicle(true, forceEnter, vehicle, false);
    player->ProceedDriverStatus(vehicle, true, 0.0f);
    ClearNearestVehicle();
    SwitchInOutVehicleButtons(false, true, true);
    InGameLogManager::Instance().RegisterNewMessage(MessageType::SitInCar, ModelName(vehicle));
    if (MiniMap* map = MiniMap::Instance())
        map->SetTarget(vehicle.GetMiniMapIconTarget());
    inVehicle = true;
    if (GameEventManager::Exists())
        GameEventManager::Instance().RefreshQwestArrow();
}

// Leaves at once, with no speed test and no jump, and does for itself what a branch and
// CommonGetOut do together.
void PlayerInteractionsManager::InstantExitVehicle()
{
    ::Player* player = Player();
    Transform* parent = player ? player->GetTransform().GetParent() : nullptr;
    if (!parent)
        return;
    // The vehicle is found from what he hangs under, not from LastDrivableVehicle, which is then
    // set to match. A player without a parent, or under something that is no vehicle, is left
    // untouched.
    DrivableVehicle* vehicle = parent->GetGameObject().GetComponentInParent<DrivableVehicle>();
    if (!vehicle)
        return;
    LastDrivableVehicle = vehicle;
    if (VehicleController* controller = vehicle->GetController())
        controller->StopVehicle(true);
    // The hips return first, then he is detached, then the skeleton goes back under his model and
    // is rebound. In another order the rebind could run while the hips still hang in the vehicle.
    ResetCharacterHipsParent();
    player->GetTransform().SetParent(nullptr);
    SwitchSkeletons(false, true);
    // A hull or a cockpit hid him as he climbed in: out at once, he must show again too.
    const VehicleType kind = vehicle->GetVehicleType();
    if (GameObject* model = player->rootModel.Get(); model && (kind == VehicleType::Tank || kind == VehicleType::Mech))
        model->SetActive(true);
    player->GetInOutVehicle(false, false, *vehicle, false);
    player->ResetRotation();
    if (CameraManager* camera =
            FindInstance<CameraManager>({InstanceKind::FoundInScene, MissingInstance::Null}))
    {
        camera->SetMode(camera->GetActivateModeOnStart());
        camera->SetCameraTarget(&player->GetTransform());
    }
    if (HasControlPanels())
        Controls::SetControlsByType(ControlsType::Character);
    SwitchVehicleServices(*vehicle, false);
    if (MiniMap* map = MiniMap::Instance())
        map->ResetTarget();
    vehicle->GetOut();
    player->ProceedDriverStatus(*vehicle, false, 0.0f);
    outFromCar = true;
    inVehicle = false;
    if (GameEventManager::Exists())
        GameEventManager::Instance().RefreshQwestArrow();
    sitInVehicle = false;
}

void PlayerInteractionsManager::SwitchInOutVehicleButtons(bool vehicleIn, bool vehicleOut, bool wait)
{
    // A transformer's buttons are left as they are, and the stored get-in state with them.
    if (const ::Player* player = Player(); player && player->IsTransformer)
        return;
    GameObject* getIn = GetInVehicleButton.Get();
    GameObject* getOut = GetOutVehicleButton.Get();
    if (!getIn || !getOut)
    {
        Log::Warning("GetOutButton or GetInButton is not set");
        return;
    }
    // Kept in a member so that a wait already running sees the newest state. If he gets out at 0 s
    // with the button wanted, and a poll at 3 s finds him too far away, the wait that ends at 5 s
    // leaves it hidden.
    currentStateForGetInButton = vehicleIn;
    if (DrivableVehicle* vehicle = LastDrivableVehicle.Get())
        SwitchSpriteOnGetInButton(vehicle->GetVehicleType());
    if (wait || outFromCar)
    {
        // Earlier waits are left running: the get-in button takes the state of the moment it shows.
        StartRoutine(SwitchGetInButtonLater());
        StartRoutine(SwitchGetOutButtonLater(vehicleOut));
        return;
    }
    getIn->SetActive(vehicleIn);
    getOut->SetActive(vehicleOut);
}

void PlayerInteractionsManager::SwitchSpriteOnGetInButton(VehicleType kind)
{
    const std::string* path = GetInSprites.ForKind(kind);
    GameObject* button = GetInVehicleButton.Get();
    UIImage* icon = button ? button->GetComponent<UIImage>() : nullptr;
    // With no path, no icon component or, below, no sprite found, the icon shown so far stays.
    if (!path || path->empty() || !icon)
        return;
    if (const Sprite* sprite = SpriteAtlases::Find(*path))
        icon->SetSprite(sprite);
}

// Resets flags and buttons and nothing else: he is not detached, and the camera and the vehicle
// are not touched. The get-in button comes back after the wait.
void PlayerInteractionsManager::ResetGetInOutButtons()
{
    SwitchInOutVehicleButtons(true, false, true);
    sitInVehicle = false;
    outFromCar = true;
    inVehicle = false;
}

Routine PlayerInteractionsManager::SwitchGetInButtonLater()
{
    co_await Wait::Seconds(waitingTimeForVehicleButtons);
    // The reference is resolved after the wait, since the button may have been destroyed in the
    // meantime.
    if (GameObject* getIn = GetInVehicleButton.Get())
        getIn->SetActive(currentStateForGetInButton);
}

// The state is copied into the routine with the call, so each wait applies the value it was
// started with, unlike the get-in button's.
Routine PlayerInteractionsManager::SwitchGetOutButtonLater(bool vehicleOut)
{
    co_await Wait::Seconds(waitingTimeForVehicleButtons);
    if (GameObject* getOut = GetOutVehicleButton.Get())
        getOut->SetActive(vehicleOut);
    // When several waits overlap, the first to finish clears this, and from then on calls without
    // wait switch the buttons immediately.
    outFromCar = false;
}
