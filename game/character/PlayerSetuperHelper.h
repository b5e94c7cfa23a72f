#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/camera/CameraMode.h"
#include "game/controls/ControlsType.h"

#include <string>
#include <vector>

class AnimationController;
class Player;
class PlayerInitializer;
class WeaponController;

// Names a player model's parts and the camera and controls it plays with; one on every model.
class PlayerSetuperHelper : public Component
{
public:
    Ref<::Player> PlayerScript;
    Ref<::WeaponController> WeaponController;
    Ref<::AnimationController> AnimationController;
    Ref<PlayerInitializer> Initializer;
    CameraMode::Type CameraModeType = CameraMode::Type::ThirdPerson;
    std::string CameraConfig = "Default";        // the on-foot configuration
    std::string CollisionConfigName = "Default"; // the camera collision's configuration
    bool Rope = false;                           // the model shoots the rope: its buttons show
    bool SuperFly = false;                       // the model flies: its buttons show
    bool SuperKick = false;
    // The vehicle panels that get a transformation button; empty: the model is no transformer.
    std::vector<ControlsType> TransformationControlsPanels;

    void Reflect(FieldVisitor& visitor) override;
};
