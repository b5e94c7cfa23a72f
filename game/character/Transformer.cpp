/*
 * Turns a character from robot to car and back, for the player as well as for NPCs. Transform()
 * checks the pause between tries and the room around him, then starts one of two timed routines,
 * and the transformating flag keeps a second one from starting meanwhile. Going to car, the
 * folding model plays first and a pooled car then takes over, with the character parented to it
 * and his health record shared with it. Going back, he leaves the car and returns it to the pool
 * before the folding plays. Init() must have cached the components and collider size beforehand,
 * and DeInit() allows it to run again.
 */
#include "game/character/Transformer.h"

#include "engine/animation/Animator.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/LayerTable.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/camera/EffectManager.h"
#include "game/camera/SprintShake.h"
#include "game/character/AnimationController.h"
#include "game/character/CharacterStat.h"
#include "game/character/DontGoThroughThings.h"
#include "game/character/HitEntity.h"
#include "game/character/Player.h"
#include "game/character/PlayerInteractionsManager.h"
#include "game/character/PowerShield.h"
#include "game/controls/InputManager.h"
#include "game/core/PointSoundManager.h"
#include "game/core/PoolManager.h"
#include "game/population/BaseNPC.h"
#include "game/population/SmartHumanoidController.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/VehicleStatus.h"

#include <algorithm>
#include <cmath>
#include <memory>

// The variable exists for its initialiser: the type is registered during static initialisation,
// without a call from elsewhere.
static const bool transformerType = ComponentTypes::Register<Transformer>("Transformer");

namespace
{
// Both strings have to match the folding animator's parameters letter for letter, spelling
// included.
constexpr const char* SpeedParameter = "SpeedMultipler";
constexpr const char* PlayingParameter = "Transformating";

void Show(const Ref<GameObject>& object, bool shown)
{
    if (GameObject* target = object.Get())
        target->SetActive(shown);
}

PlayerInteractionsManager* Interactions()
{
    return FindInstance<PlayerInteractionsManager>({InstanceKind::FoundInScene, MissingInstance::Null});
}

// A record of the car's own, full, as its template has it: the car is nobody's robot any more.
std::shared_ptr<CharacterStat> FreshCarHealth(GameObject* carTemplate, const CharacterStat& current)
{
    // A new record is made instead of refilling the current one, because the robot shares that one
    // and would be healed along with the car. Without a template, or without a VehicleStatus in
    // it, the current maximum is kept.
    auto fresh = std::make_shared<CharacterStat>();
    fresh->Name = current.Name;
    const VehicleStatus* original =
        carTemplate ? carTemplate->GetComponentInChildren<VehicleStatus>(true) : nullptr;
    fresh->Max = original ? original->Health->Max : current.Max;
    fresh->Setup();
    return fresh;
}
} // namespace

// The strings are the names under which the fields are visited, so changing one breaks the link to
// data kept under the old name. Runtime state such as the current car, its serial and the cached
// components is left out.
void Transformer::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("DebugLog", DebugLog);
    visitor.Field("currentForm", currentForm);
    visitor.Field("robotModel", robotModel);
    visitor.Field("transformationModel", transformationModel);
    visitor.Field("timeToTPose", timeToTPose);
    visitor.Field("timeToTransformation", timeToTransformation);
    visitor.Field("carPrefab", carPrefab);
    visitor.Field("carOffset", carOffset);
    visitor.Field("transformationCollider", transformationCollider);
    visitor.Field("isPlayer", isPlayer);
    visitor.Field("animationDirection", animationDirection);
    visitor.Field("SpaceCheckMask", SpaceCheckMask);
    visitor.Field("SpaceCheckSizeFront", SpaceCheckSizeFront);
    visitor.Field("SpaceCheckSizeBack", SpaceCheckSizeBack);
    visitor.Field("transformationTryCD", transformationTryCD);
}

void Transformer::OnStart()
{
    Init(TransformerForm::Robot);
}

// Runs once until DeInit() clears inited, so a later OnStart() does not override the form that an
// earlier caller chose.
void Transformer::Init(TransformerForm form)
{
    if (inited)
        return;
    DebugLine("Заинициэйтился");
    Show(robotModel, true);
    currentForm = form;
    GameObject* model = robotModel.Get();
    // The robot's animator sits on his body, where its root motion moves him, and only poses the
    // figure in his model; a model may carry an animator of its own instead.
    mainAnimator = model ? model->GetComponentInChildren<Animator>(true) : nullptr;
    if (!mainAnimator.Get())
        mainAnimator = GetComponent<Animator>();
    if (GameObject* folding = transformationModel.Get())
        transformAnimator = folding->GetComponentInChildren<Animator>(true);
    mainController = GetComponent<AnimationController>();
    baseNpc = GetComponent<BaseNPC>();
    if (BoxCollider* collider = transformationCollider.Get())
    {
        // CarTransformation() sets the size to zero and OnFixedUpdate() scales it back up from
        // this value, so it is read before the first transformation.
        trColSize = collider->GetSize();
        trColCenter = collider->GetCenter();
    }
    owner = GetComponent<HitEntity>();
    if (!owner)
        owner = GetComponentInChildren<HitEntity>();
    dontGoThroughThings = GetComponent<DontGoThroughThings>();
    rb = GetComponent<Rigidbody>();
    // OnContact() compares layers with DrivableVehicle's static numbers, so they are looked up
    // before a contact has to be judged.
    DrivableVehicle::LookUpLayers();
    Show(transformationModel, false);
    if (BoxCollider* collider = transformationCollider.Get())
        collider->GetGameObject().SetActive(false);
    inited = true;
}

// Stopping the routines can cut a transformation off halfway, and then its closing steps do not
// run. The flags, the collider and the folding model are therefore reset by hand.
void Transformer::DeInit()
{
    StopAllRoutines();
    transformating = false;
    colliderGrowing = false;
    if (BoxCollider* collider = transformationCollider.Get())
        collider->GetGameObject().SetActive(false);
    Show(transformationModel, false);
    inited = false;
}

// ---- the attempt

bool Transformer::ActionPressed()
{
    // Detects the press by comparing with the previous call: up then down gives true, down then
    // down gives false. It relies on being called each frame, since the call itself records the
    // key's state. A missing input manager counts as a released key.
    const InputManager* input = FindInstance<InputManager>({InstanceKind::Registered, MissingInstance::Null});
    const bool held = input && input->GetInput(InputType::Action, false);
    const bool pressed = held && !actionHeld;
    actionHeld = held;
    return pressed;
}

// ActionPressed() is asked before transformating so that the key is followed during a
// transformation too. With the order swapped, a key pressed midway through one started by other
// code, and still held at its end, would look like a fresh press.
void Transformer::OnUpdate()
{
    // Only the rising edge counts: a held key tries once, not again each time the pause runs out.
    if (isPlayer && ActionPressed() && !transformating)
        Transform();
    if (Animator* animator = mainAnimator.Get())
        animator->SetApplyRootMotion(!transformating);
}

void Transformer::Transform(GameObject* existingCar, HitEntity* target)
{
    const float now = Time::CurrentTime();
    if (now - transformationTryTime < transformationTryCD || transformating)
        return;
    // Noted before the room is checked, so a failed try also starts the pause. With
    // transformationTryCD at 2, a try at 10.0 blocks others until 12.0.
    transformationTryTime = now;
    if (currentForm == TransformerForm::Robot && EnoughSpaceForCar())
        transformation = StartRoutine(CarTransformation());
    else if (currentForm == TransformerForm::Car && EnoughSpaceForRobot())
        transformation = StartRoutine(RobotTransformation(existingCar, target));
    // Each routine sets transformating before its first wait, so the flag already tells here
    // whether one began. No room leaves it false and plays the failure sound.
    PlayAtHim(transformating ? TypeOfSound::TransformationMain : TypeOfSound::Fail);
}

std::uint32_t Transformer::SpaceMask() const
{
    return LayerTable::Project().NamedMask(SpaceCheckMask);
}

// Triggers never count: a sound volume or a rescue zone is no wall.
bool Transformer::EnoughSpaceForCar()
{
    if (currentForm == TransformerForm::Car)
        return true;
    // One ray goes ahead and one behind, both from RayStartHeight above his position, and a hit on
    // either refuses the car. OnFixedUpdate() asks the same question while the collider grows.
    const ::Transform& body = GetTransform();
    const Vector3 origin = body.GetPosition() + Vector3::Up * RayStartHeight;
    const std::uint32_t mask = SpaceMask();
    return !Physics::Raycast(origin, body.GetForward(), float(SpaceCheckSizeFront), mask, false) &&
           !Physics::Raycast(origin, -body.GetForward(), float(SpaceCheckSizeBack), mask, false);
}

bool Transformer::EnoughSpaceForRobot()
{
    const ::Transform* parent = GetTransform().GetParent();
    if (currentForm == TransformerForm::Robot || !parent)
        return true;
    // The place where StandBesideCar() will put him, found by the same formula; the two must stay
    // in step. With an offset of (0, 0.5, 0) and an upright car at height 0.5, he would stand at
    // height 0, and the ray looks for headroom from there.
    const Vector3 stand = parent->GetPosition() - GetTransform().TransformDirection(carOffset);
    return !Physics::Raycast(stand + Vector3::Up * RobotRayStartHeight, Vector3::Up, RobotRoomHeight,
                             SpaceMask(), false);
}

// ---- robot to car

Routine Transformer::CarTransformation()
{
    transformating = true;
    Player* player = isPlayer ? GetComponent<Player>() : nullptr;
    if (AnimationController* driver = mainController.Get(); driver && isPlayer)
        driver->SetUseIKLook(false);
    // The shield is given the whole time until the car appears, which is the sum of both waits
    // below: 0.5 and 1.5 would give 2.
    if (PowerShield* shield = player ? player->powerShield.Get() : nullptr)
        shield->Transformation(true, timeToTransformation + timeToTPose);
    co_await Wait::Seconds(timeToTPose);

    if (Animator* animator = mainAnimator.Get())
        animator->SetEnabled(false);
    transformationStartTime = Time::CurrentTime();
    if (BoxCollider* collider = transformationCollider.Get())
    {
        // Zero before it is activated, so the box does not appear at full size inside something
        // nearby. OnFixedUpdate() then grows it.
        collider->SetSize(Vector3::Zero);
        collider->GetGameObject().SetActive(true);
        colliderGrowing = true;
    }
    if (Rigidbody* body = rb.Get())
    {
        body->SetKinematic(false);
        body->SetVelocity(Vector3::Zero);
    }
    Show(robotModel, false);
    Show(transformationModel, true);
    if (Animator* folding = transformAnimator.Get())
    {
        // RobotTransformation() sets the same value with the opposite sign, so one folding
        // animation serves both directions.
        folding->SetFloat(SpeedParameter, -animationDirection);
        folding->SetBool(PlayingParameter, true);
    }
    co_await Wait::Seconds(timeToTransformation);

    if (Animator* folding = transformAnimator.Get())
        folding->SetBool(PlayingParameter, false);
    Show(transformationModel, false);
    currentForm = TransformerForm::Car;
    colliderGrowing = false;
    if (BoxCollider* collider = transformationCollider.Get())
        collider->GetGameObject().SetActive(false);
    if (AnimationController* driver = mainController.Get(); driver && isPlayer)
        driver->ExitAnimEnd();
    // Comes before the body turns kinematic below, because TakeCar() hands the body's velocity on
    // to the car.
    TakeCar();
    transformating = false;
    if (Rigidbody* body = rb.Get())
        body->SetKinematic(true);
    if (AnimationController* driver = mainController.Get(); driver && isPlayer)
        driver->ExitAnimStart();
    if (!isPlayer)
        EnableNpcController(false);
}

void Transformer::TakeCar()
{
    GameObject* carTemplate = carPrefab.Get();
    // The form is already Car at this point. With no car set, StandBesideCar() and ReturnCar() do
    // nothing, so he can still turn back where he stands.
    if (!carTemplate)
    {
        ::Log::Error("Transformer on '", GetName(), "': no car template; he stays folded where he stands");
        return;
    }
    const ::Transform& body = GetTransform();
    GameObject& taken = PoolManager::Instance().GetFromPool(
        *carTemplate, body.GetPosition() + body.TransformDirection(carOffset), body.GetRotation());
    car = &taken;
    // The pool lends the same object again later, so the pointer alone cannot identify this loan.
    // ReturnCar() compares the serial before giving the car back.
    carSerial = taken.GetActivationSerial();
    DrivableVehicle* vehicle = taken.GetComponent<DrivableVehicle>();
    if (VehicleStatus* status = vehicle ? vehicle->GetVehicleStatus() : nullptr; status && owner)
    {
        HitEntity& robot = *owner.Get();
        // The record is shared rather than duplicated: damage to the car is damage to the robot,
        // and it stays with him when he unfolds.
        status->SetHealthStat(robot.Health);
        status->Defence.Set(robot.Defence);
        status->Faction = robot.Faction;
    }
    if (Rigidbody* carBody = vehicle ? vehicle->GetMainRigidbody() : taken.GetComponent<Rigidbody>())
        if (const Rigidbody* body = rb.Get())
            carBody->SetVelocity(body->GetVelocity());
    GetTransform().SetParent(&taken.GetTransform(), true);
    if (!isPlayer)
        SetNpcBodySolid(false);
    if (!isPlayer || !vehicle)
        return;
    if (PlayerInteractionsManager* interactions = Interactions())
        interactions->InstantEnterVehicle(*vehicle, true);
    if (EffectManager* effects = EffectManager::Instance())
        effects->Create<SprintShake>().Stop();
}

void Transformer::OnFixedUpdate()
{
    // Falls by 2 per second, so a value of 1 reaches zero after half a second. The countdown ends
    // just below -1 instead of running on for good.
    if (hitTimer > -1.0f)
        hitTimer -= 2.0f * Time::FixedDeltaTime();
    if (!colliderGrowing || currentForm != TransformerForm::Robot || !transformating || !EnoughSpaceForCar())
        return;
    if (BoxCollider* collider = transformationCollider.Get())
    {
        // The fraction comes from the clock, not from adding steps: started at 10.0 with a
        // duration of 2, the box has half its size at 11.0. If blocked space held growth up, it
        // jumps to the current fraction afterwards. A duration of zero means full size at once and
        // avoids dividing by zero.
        const float t = timeToTransformation > 0.0f
                            ? (Time::CurrentTime() - transformationStartTime) / timeToTransformation
                            : 1.0f;
        collider->SetSize(trColSize * std::clamp(t, 0.0f, 1.0f));
    }
}

// ---- car to robot

Routine Transformer::RobotTransformation(Ref<GameObject> existingCar, Ref<HitEntity> target)
{
    // Both parameters are held as Ref by value because the routine outlives the call that started
    // it, and the target may be gone once the wait is over; it is looked up again before use.
    transformating = true;
    if (GameObject* given = existingCar.Get())
    {
        // Does nothing for a character already initialised. For one handed a car he did not take
        // himself, it prepares the cached components that the steps below use.
        Init(TransformerForm::Robot);
        car = given;
        carSerial = given->GetActivationSerial();
    }
    if (Rigidbody* body = rb.Get())
        body->SetKinematic(true);
    if (AnimationController* driver = mainController.Get(); driver && isPlayer)
        driver->SetUseIKLook(false);
    if (!isPlayer)
        EnableNpcController(false);
    Show(robotModel, false);
    Show(transformationModel, true);
    if (Animator* folding = transformAnimator.Get())
    {
        folding->SetFloat(SpeedParameter, animationDirection);
        folding->SetBool(PlayingParameter, true);
    }
    if (isPlayer)
    {
        LeaveTheCarSeat();
        const Player* player = GetComponent<Player>();
        if (PowerShield* shield = player ? player->powerShield.Get() : nullptr)
            shield->Transformation(false, timeToTransformation);
    }
    else
        GetTransform().SetParent(nullptr);
    // The order matters: an NPC is detached first, or he would go back to the pool beneath the
    // car, and StandBesideCar() still needs the car reference that ReturnCar() clears.
    StandBesideCar();
    ReturnCar();

    DebugLine("Начал проигрывать трансформацию");
    co_await Wait::Seconds(timeToTransformation);
    DebugLine("Закончил проигрывать трансформацию");

    if (Animator* folding = transformAnimator.Get())
        folding->SetBool(PlayingParameter, false);
    Show(robotModel, true);
    Show(transformationModel, false);
    if (Animator* animator = mainAnimator.Get())
        animator->SetEnabled(true);
    currentForm = TransformerForm::Robot;
    if (Rigidbody* body = rb.Get())
        body->SetKinematic(false);
    if (isPlayer)
    {
        if (AnimationController* driver = mainController.Get())
        {
            driver->SetUseIKLook(true);
            driver->ExitAnimEnd();
        }
    }
    else
    {
        SetNpcBodySolid(true);
        EnableNpcController(true);
        BaseNPC* npc = baseNpc.Get();
        if (HitEntity* chased = target.Get(); chased && npc)
        {
            BaseControllerNPC* taken = nullptr;
            // Fills taken with the new controller. If it stays null or is of another type, the
            // cast gives null and the NPC goes on without a target.
            npc->ChangeController(NPCControllerType::Smart, taken);
            if (auto* smart = dynamic_cast<SmartHumanoidController*>(taken))
            {
                smart->AddTarget(chased, false);
                smart->InitBackToDummyLogic();
            }
        }
    }
    // Cleared last, so a new try cannot begin while the form, body and controller are still being
    // switched.
    transformating = false;
}

void Transformer::StandBesideCar()
{
    const GameObject* from = car.Get();
    if (!from)
        return;
    const ::Transform& carBody = from->GetTransform();
    ::Transform& body = GetTransform();
    // Reverses the placement in TakeCar(), using his rotation before the new facing is applied.
    const Vector3 stand = carBody.GetPosition() - body.TransformDirection(carOffset);
    // Dropping the height keeps him upright on a slope: a forward of (0, 0.6, 0.8) becomes (0, 0,
    // 0.8) and, normalised, (0, 0, 1).
    Vector3 flat = carBody.GetForward();
    flat.y = 0.0f;
    // A car on its nose or its tail points nowhere on the ground: he keeps the way he faced.
    const Quaternion facing = flat.Magnitude() < FlatForwardMin
                                  ? Quaternion::Euler(0.0f, body.GetEulerAngles().y, 0.0f)
                                  : Quaternion::LookRotation(flat.Normalized());
    body.SetPosition(stand);
    body.SetRotation(facing);
    // The rigidbody gets the same pose as the transform, so that physics does not go on from the
    // place he had before.
    if (Rigidbody* rigidbody = rb.Get())
    {
        rigidbody->SetPosition(stand);
        rigidbody->SetRotation(facing);
    }
}

void Transformer::ReturnCar()
{
    GameObject* leaving = car.Get();
    // Cleared before anything else, so a second call finds no car and returns at once.
    car = nullptr;
    if (!leaving)
        return;
    // The car holds his record: it must not, or hits on it would reach him once it drives again.
    if (DrivableVehicle* vehicle = leaving->GetComponent<DrivableVehicle>())
        if (VehicleStatus* status = vehicle->GetVehicleStatus())
            status->SetHealthStat(FreshCarHealth(carPrefab.Get(), *status->Health));
    // Already back and lent to someone else: that owner keeps it.
    if (leaving->GetActivationSerial() != carSerial || !leaving->IsActiveInHierarchy())
        return;
    if (PoolManager* pools = FindInstance<PoolManager>({InstanceKind::Registered, MissingInstance::Null}))
        pools->ReturnToPool(leaving);
}

// Gives the car up without moving him or changing his form.
void Transformer::DropCar()
{
    ReturnCar();
}

// The player's side of leaving the car form: his stand-up clip, his anti-tunnelling start point, and
// the seat the car form had given him.
void Transformer::LeaveTheCarSeat()
{
    if (AnimationController* driver = mainController.Get())
        driver->ExitAnimStart();
    if (DontGoThroughThings* guard = dontGoThroughThings.Get())
        guard->SetPrevPostion();
    if (PlayerInteractionsManager* interactions = Interactions())
        interactions->InstantExitVehicle();
}

// The immediate counterpart of RobotTransformation(): the same order of leaving, standing and
// returning the car, but with no folding and no wait. An NPC gets his current controller back,
// without the switch to the smart one or a target to chase.
void Transformer::ResetToRobotForm()
{
    if (isPlayer)
        LeaveTheCarSeat();
    else
        GetTransform().SetParent(nullptr);
    StandBesideCar();
    ReturnCar();
    if (Animator* animator = mainAnimator.Get())
        animator->SetEnabled(true);
    currentForm = TransformerForm::Robot;
    if (Rigidbody* body = rb.Get())
        body->SetKinematic(false);
    Show(robotModel, true);
    if (isPlayer)
    {
        if (AnimationController* driver = mainController.Get())
            driver->ExitAnimEnd();
    }
    else
    {
        SetNpcBodySolid(true);
        EnableNpcController(true);
    }
}

// The player's body leaves its collider behind as he takes a seat; an NPC's must too, or the robot
// kinematic inside the car would ram it from within and wreck it.
void Transformer::SetNpcBodySolid(bool solid)
{
    if (Collider* body = GetComponent<Collider>())
        body->SetEnabled(solid);
}

void Transformer::EnableNpcController(bool enabled)
{
    // Acts on whichever controller is current at the moment of the call, so RobotTransformation()
    // enables it before changing to another.
    if (BaseNPC* npc = baseNpc.Get())
        if (BaseControllerNPC* controller = npc->CurrentController())
            controller->SetEnabled(enabled);
}

// ---- sounds and debug lines

void Transformer::PlayAtHim(TypeOfSound sound)
{
    if (PointSoundManager* sounds = PointSoundManager::Instance())
        sounds->PlaySoundAtPoint(GetTransform().GetPosition(), sound);
}

// Picks a sound for a collision by layer, speed and mass. Terrain, slow touches and layers not
// named here stay silent, and the first contact point stands for the whole collision.
void Transformer::OnContact(const Collision& collision)
{
    if (collision.contacts.empty() || !collision.collider)
        return;
    const int layer = collision.collider->GetGameObject().GetLayer();
    if (layer == DrivableVehicle::terrainLayerNumber)
        return;
    const ContactPoint& contact = collision.contacts[0];
    // Takes only the speed along the contact normal, so scraping past something counts little: a
    // relative velocity of (10, 0, 1) against a normal of (0, 0, 1) gives 1.
    const float speed = std::fabs(Vector3::Dot(collision.relativeVelocity, contact.normal));
    if (speed <= relativeSpeedForHitSmallDynamic)
        return;
    TypeOfSound sound = TypeOfSound::None;
    if (layer == DrivableVehicle::chatacterLayerNumber)
        sound = TypeOfSound::CarHitHuman;
    else if (layer == DrivableVehicle::smallDynamicLayerNumber)
    {
        // An object without a rigidbody sounds by speed, with two strengths. One with a body
        // sounds only if it is light and the last such hit's pause has run out, so a pile of loose
        // things does not set off a burst of sounds.
        if (!collision.rigidbody)
            sound = speed >= relativeSpeedForStrongHit ? TypeOfSound::StrongCarHit : TypeOfSound::CarHit;
        else if (collision.rigidbody->GetMass() < LightBodyMass && hitTimer < 0.0f)
        {
            sound = TypeOfSound::CarHitHuman;
            hitTimer = HitSoundPause;
        }
    }
    if (sound == TypeOfSound::None)
        return;
    if (PointSoundManager* sounds = PointSoundManager::Instance())
        sounds->PlaySoundAtPoint(contact.point, sound);
}

void Transformer::DebugLine(const char* line) const
{
    if (DebugLog)
        ::Log::Info(line);
}
