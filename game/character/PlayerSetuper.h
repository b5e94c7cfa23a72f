#pragma once

#include "game/controls/ControlsType.h"

#include <array>

class GameObject;
class PlayerSetuperHelper;

// Wires a player model to the managers and the HUD: what the camera and the map follow, and which
// HUD elements his driver, stats and panels use.
class PlayerSetuper
{
public:
    // The vehicle panels that may carry a transformation button; the mech's stands twice, as it
    // always has, so it is shown and hidden twice over.
    static constexpr std::array<ControlsType, 6> allControlsPanels = {
        ControlsType::Moto, ControlsType::Car,  ControlsType::Copter,
        ControlsType::Mech, ControlsType::Mech, ControlsType::Tank};
    static constexpr const char* TransformationPath = "Canvas/Game/Controls/Character/OnGroundControls/Transformation";

    // The camera and the mini-map follow the helper's player.
    static void SetUpManagers(PlayerSetuperHelper& helper);
    // Carries the default model's HUD bindings over to the helper's model; uiRoot null: the game's
    // HUD found in the scene.
    static void SetUpUI(PlayerSetuperHelper& helper, PlayerSetuperHelper& defaultHelper,
                        GameObject* uiRoot = nullptr);
    // The fly and rope buttons the helper's driver takes from the default model, shown only for
    // the abilities the helper's model has; a scene's start gives the default model its own.
    static void SetUpAbilityControls(PlayerSetuperHelper& helper, const PlayerSetuperHelper& defaultHelper);

private:
    static GameObject* GameUI(GameObject* uiRoot);
    // The driver takes the default model's fly buttons, shown only when the model flies.
    static void SetUpFlyControls(PlayerSetuperHelper& helper, const PlayerSetuperHelper& defaultHelper);
    // The driver takes the default model's sprint and rope buttons, the rope's shown only when the
    // model shoots the rope.
    static void SetUpRopeControls(PlayerSetuperHelper& helper, const PlayerSetuperHelper& defaultHelper);
    static void SetUpTransformationButtons(const PlayerSetuperHelper& helper, GameObject* uiRoot);
};
