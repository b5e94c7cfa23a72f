/*
 * Sets a pooled controller up for the vehicle the player takes over and tears it down afterwards.
 * Init borrows the detailed model from the pool, remembers the body and the vehicle, then hands
 * over controls, camera, centre of mass and engine sound; DeInit stops the sound, drops those
 * references and gives the model back. In between, each physics step ticks the driver's stamina
 * and health and chooses between drowning and running normally. The vehicle reference is what
 * switches that step on, so nothing happens before Init or after DeInit.
 */
#include "game/vehicles/VehicleController.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "game/camera/CameraManager.h"
#include "game/character/Player.h"
#include "game/character/PlayerInteractionsManager.h"
#include "game/controls/Controls.h"
#include "game/controls/ControlsPanelManager.h"
#include "game/core/PoolManager.h"
#include "game/core/RadioManager.h"
#include "game/economy/StatsManager.h"
#include "game/ui/DangerIndicator.h"
#include "game/vehicles/CarSpecific.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/VehicleSound.h"
#include "game/vehicles/VehicleSpecific.h"

static const bool vehicleControllerType = ComponentTypes::Register<VehicleController>("VehicleController");

void VehicleController::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("CameraModeType", CameraModeType);
    visitor.Field("ConfigName", ConfigName);
    visitor.Field("VehicleType", VehicleType);
    visitor.Field("EngineAudioSource", EngineAudioSource);
    visitor.Field("BrakeAudioSource", BrakeAudioSource);
}

::VehicleSpecific* VehicleController::GetVehicleSpecific() const
{
    return VehicleSpecific.Get();
}

void VehicleController::Init(::DrivableVehicle& vehicle)
{
    PoolManager* pools = FindInstance<PoolManager>({InstanceKind::Registered, MissingInstance::LogAndNull});
    // Without a prefab or a pool the vehicle is still driven, only with no detailed model, so
    // GetVehicleSpecific can return null.
    if (::VehicleSpecific* prefab = vehicle.VehicleSpecificPrefab.Get(); prefab && pools)
    {
        ::VehicleSpecific& model = pools->GetFromPool(*prefab);
        // A pooled model keeps the pose of its last use, so it is attached first and then reset to
        // the controller's origin.
        model.GetTransform().SetParent(&GetTransform(), false);
        model.GetTransform().SetLocalPosition(Vector3::Zero);
        model.GetTransform().SetLocalRotation(Quaternion::Identity);
        VehicleSpecific = &model;
    }
    MainRigidbody = vehicle.GetMainRigidbody();
    // Must be read before ApplyCenterOfMass below; afterwards the body would report the vehicle's
    // own centre and the original would be lost.
    if (Rigidbody* body = MainRigidbody.Get())
        primordialCenterOfMass = body->GetCenterOfMass();
    DrivableVehicle = &vehicle;
    // A scene without the HUD's controls (a test bench, a demo) still drives.
    if (FindInstance<ControlsPanelManager>({InstanceKind::FoundInScene, MissingInstance::Null}))
        Controls::SetControlsByVehicle(GetVehicleType());
    SetCameraFollowTarget(vehicle);
    player = PlayerInteractionsManager::Instance().Player();
    vehicle.ApplyCenterOfMass(vehicle.VehiclePoints.CenterOfMass.Get());
    StartEngineSound(vehicle);
    IsInitialized = true;
}

// Plays the first engine clip of the car's model. The vehicle's sound prefab only decides whether
// there is any sound at all, and a vehicle whose model isn't a CarSpecific stays silent here.
void VehicleController::StartEngineSound(::DrivableVehicle& vehicle)
{
    AudioSource* engine = EngineAudioSource.Get();
    const VehicleSound* sounds = vehicle.SoundsPrefab.Get();
    const auto* carModel = dynamic_cast<const CarSpecific*>(vehicle.VehicleSpecificPrefab.Get());
    if (!engine || !sounds || sounds->EngineSounds.empty() || sounds->EngineSounds.front().empty() ||
        !carModel || carModel->EngineSounds.empty())
        return;
    engine->SetClip(carModel->EngineSounds.front());
    engine->Play();
}

void VehicleController::SetCameraFollowTarget(::DrivableVehicle& vehicle)
{
    CameraManager* camera =
        FindInstance<CameraManager>({InstanceKind::FoundInScene, MissingInstance::LogAndNull});
    if (!camera)
        return;
    camera->SetCameraTarget(&vehicle.GetTransform());
    camera->SetMode(CameraModeType, false);
    // The mode is fetched after SetMode, so the configuration name goes to the mode just chosen
    // and not to the one the camera is leaving.
    if (CameraMode* mode = camera->GetCurrentCameraMode())
        mode->SetCameraConfigMode(ConfigName);
}

void VehicleController::DeInit(DeInitCallback callback)
{
    IsInitialized = false;
    if (AudioSource* engine = EngineAudioSource.Get())
    {
        engine->Stop();
        // Clears the clip as well, so the pooled controller doesn't carry this vehicle's engine
        // sound to the next one.
        engine->SetClip(std::shared_ptr<const AudioClip>());
    }
    MainRigidbody = nullptr;
    DrivableVehicle = nullptr;
    if (::VehicleSpecific* model = VehicleSpecific.Get())
        if (PoolManager* pools =
                FindInstance<PoolManager>({InstanceKind::Registered, MissingInstance::LogAndNull}))
            pools->ReturnToPool(model);
    // Cleared once the model is back in the pool, so a second DeInit can't return the same model
    // twice.
    VehicleSpecific = nullptr;
    // Runs last, when the references are already dropped, so the callback finds the controller
    // released.
    if (callback)
        callback();
}

void VehicleController::OnFixedUpdate()
{
    ::DrivableVehicle* vehicle = DrivableVehicle.Get();
    if (!vehicle)
        return;
    ::Player* driver = player.Get();
    // The vehicle's own water rules below apply without a driver too; only the ticking, the
    // warning and the radio need one.
    if (driver)
    {
        if (StatsManager* stats = driver->stats.Get())
            stats->stamina.DoFixedUpdate();
        driver->Health->DoFixedUpdate();
    }
    const WaterSensor* sensor = vehicle->GetWaterSensor();
    // Touching water is not enough: the sensor must be in it and the vehicle must also count as
    // deep, so a shallow ford leaves the engine running.
    if (sensor && sensor->InWater() && vehicle->DeepInWater)
    {
        Drowning();
        if (driver)
        {
            if (DangerIndicator* indicator = DangerIndicator::Instance())
                indicator->Activate(DrowningMessage);
            if (RadioManager* radio = RadioManager::Instance())
                radio->DisableRadio();
        }
        // Leaves before EnableEngine, which would otherwise undo Drowning within the same step.
        return;
    }
    // Called on every step outside deep water, so an engine stopped by drowning restarts by itself
    // once the vehicle is out. Kinds that override EnableEngine must bear being called this often.
    EnableEngine();
    if (driver)
        if (DangerIndicator* indicator = DangerIndicator::Instance())
            indicator->Deactivate();
}
