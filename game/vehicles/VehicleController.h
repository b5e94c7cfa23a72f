#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/camera/CameraMode.h"
#include "game/vehicles/VehicleType.h"

#include <functional>
#include <string>

class AudioSource;
class DrivableVehicle;
class Player;
class Rigidbody;
class VehicleSpecific;
struct Collision;

// The controller of a vehicle the player drives: pooled and placed under the vehicle while driven. It
// shows the vehicle's detailed model, turns the controls and the camera to the vehicle, keeps the
// driver's stamina and health ticking and stops the engine while the vehicle sinks. The kinds of
// vehicle bring their own controllers; the base answers for a vehicle with no rules.
class VehicleController : public Component
{
public:
    using DeInitCallback = std::function<void()>;

    static constexpr const char* DrowningMessage = "You are drowning.";

    void Reflect(FieldVisitor& visitor) override;

    virtual ::VehicleType GetVehicleType() { return VehicleType; }
    virtual void Init(::DrivableVehicle& vehicle);
    virtual void Animate(::DrivableVehicle& /*vehicle*/) {}
    void DeInit() { DeInit(nullptr); }
    // The callback runs when the controller is done, which a kind may put off (a door still closing).
    virtual void DeInit(DeInitCallback callback);
    virtual void StopVehicle(bool /*inMoment*/) {}
    virtual void Particles(const Collision& /*collision*/) {}
    virtual void EnableEngine() { engineEnabled = true; }
    virtual void DisableEngine() { engineEnabled = false; }
    virtual bool EnabledToExit() { return true; }
    virtual void DropFrom() {}
    virtual void Drowning() { DisableEngine(); }
    virtual void SetCameraFollowTarget(::DrivableVehicle& vehicle);

    ::VehicleSpecific* GetVehicleSpecific() const;
    bool IsEngineEnabled() const { return engineEnabled; }

    CameraMode::Type CameraModeType = CameraMode::Type::ThirdPersonVehicle;
    std::string ConfigName = "Default"; // the camera configuration that mode selects ("Default", "Tank"...)
    ::VehicleType VehicleType = ::VehicleType::Car;
    Ref<AudioSource> EngineAudioSource;
    Ref<AudioSource> BrakeAudioSource;
    bool IsInitialized = false;

protected:
    void OnFixedUpdate() override;

    Ref<::Player> player;
    Ref<Rigidbody> MainRigidbody;
    Ref<::DrivableVehicle> DrivableVehicle;
    Vector3 primordialCenterOfMass;         // before the vehicle's own was applied; kinds put it back
    Ref<::VehicleSpecific> VehicleSpecific; // the pooled detailed model
    bool engineEnabled = true;

private:
    void StartEngineSound(::DrivableVehicle& vehicle);
};
