/*
 * Connects a player model to the game around it. The camera and the mini-map are pointed at its
 * player, and the HUD references held by the default model are copied to it, so that both models
 * name the same HUD objects. Buttons and panels are then shown or hidden by the abilities listed
 * in the model's helper. A model without weapons, super kick or shield skips that step and still
 * gets the rest.
 */
#include "game/character/PlayerSetuper.h"

#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/camera/CameraManager.h"
#include "game/character/AnimationController.h"
#include "game/character/Player.h"
#include "game/character/PlayerSetuperHelper.h"
#include "game/character/PowerShield.h"
#include "game/character/SuperKick.h"
#include "game/controls/ControlsPanelManager.h"
#include "game/economy/StatsManager.h"
#include "game/ui/MiniMap.h"
#include "game/ui/UIGame.h"
#include "game/weapons/WeaponController.h"

#include <algorithm>

// Without a player neither manager is touched, so both keep the target they had.
void PlayerSetuper::SetUpManagers(PlayerSetuperHelper& helper)
{
    Player* player = helper.PlayerScript.Get();
    if (!player)
        return;
    // A scene without a camera manager yields null here, and the mini-map still gets its target.
    if (CameraManager* camera =
            FindInstance<CameraManager>({InstanceKind::FoundInScene, MissingInstance::Null}))
        camera->SetCameraTarget(&player->GetTransform());
    if (MiniMap* map = MiniMap::Instance())
        map->SetTarget(player->GetGameObject());
}

// Binds the references first and sets visibility afterwards. Each optional part is copied only
// when both models have it; otherwise the model keeps its own binding.
void PlayerSetuper::SetUpUI(PlayerSetuperHelper& helper, PlayerSetuperHelper& defaultHelper,
                            GameObject* uiRoot)
{
    WeaponController* weapons = helper.WeaponController.Get();
    const WeaponController* originalWeapons = defaultHelper.WeaponController.Get();
    if (weapons && originalWeapons)
    {
        weapons->AmmoText = originalWeapons->AmmoText;
        weapons->WeaponImage = originalWeapons->WeaponImage;
    }
    Player* player = helper.PlayerScript.Get();
    const Player* original = defaultHelper.PlayerScript.Get();
    if (player && original)
    {
        SuperKick* kick = player->GetGameObject().GetComponentInChildren<SuperKick>(true);
        const SuperKick* originalKick = original->GetGameObject().GetComponentInChildren<SuperKick>(true);
        if (kick && originalKick)
            kick->SuperKickButton = originalKick->SuperKickButton;
        // Health, shield and stamina remain the model's own values; only the display that shows
        // them is taken over.
        player->Health->StatDisplay = original->Health->StatDisplay;
        PowerShield* shield = player->powerShield.Get();
        const PowerShield* originalShield = original->powerShield.Get();
        if (shield && originalShield)
            shield->Health->StatDisplay = originalShield->Health->StatDisplay;
        StatsManager* stats = player->stats.Get();
        const StatsManager* originalStats = original->stats.Get();
        if (stats && originalStats)
            stats->stamina.StatDisplay = originalStats->stamina.StatDisplay;
    }
    SetUpAbilityControls(helper, defaultHelper);
    SetUpTransformationButtons(helper, GameUI(uiRoot));
}

void PlayerSetuper::SetUpAbilityControls(PlayerSetuperHelper& helper, const PlayerSetuperHelper& defaultHelper)
{
    SetUpRopeControls(helper, defaultHelper);
    SetUpFlyControls(helper, defaultHelper);
}

// With the default model passed as both arguments the copy changes nothing and only the visibility
// is set. The buttons are shared HUD objects, so the model set up last decides whether they show.
void PlayerSetuper::SetUpFlyControls(PlayerSetuperHelper& helper, const PlayerSetuperHelper& defaultHelper)
{
    ::AnimationController* driver = helper.AnimationController.Get();
    const ::AnimationController* original = defaultHelper.AnimationController.Get();
    if (!driver || !original)
        return;
    // A model that cannot fly hides the buttons rather than offering a take-off that never comes.
    driver->FlyInputs = original->FlyInputs;
    for (const Ref<GameObject>& control : driver->FlyInputs)
        if (GameObject* button = control.Get())
            button->SetActive(helper.SuperFly);
}

void PlayerSetuper::SetUpRopeControls(PlayerSetuperHelper& helper, const PlayerSetuperHelper& defaultHelper)
{
    ::AnimationController* driver = helper.AnimationController.Get();
    const ::AnimationController* original = defaultHelper.AnimationController.Get();
    if (!driver || !original)
        return;
    // The sprint button is bound but not shown or hidden here; only the rope's buttons depend on
    // the ability.
    driver->SprintButton = original->SprintButton;
    driver->ShootRopeButtons = original->ShootRopeButtons;
    for (const Ref<GameObject>& control : driver->ShootRopeButtons)
        if (GameObject* button = control.Get())
            button->SetActive(helper.Rope);
}

// A root handed in wins over the scene's HUD. The result is null when there is neither, and the
// caller then leaves the on-foot button alone.
GameObject* PlayerSetuper::GameUI(GameObject* uiRoot)
{
    if (uiRoot)
        return uiRoot;
    const UIGame* hud = Runtime::Current().FindObjectOfType<UIGame>(true);
    return hud ? &hud->GetGameObject() : nullptr;
}

// The on-foot button shows when at least one panel is listed, while a vehicle panel shows its own
// only when its type is listed. With only Car listed, the on-foot and the Car button show, Moto's
// is hidden, and the get-out button disappears from all these panels, Moto's included.
void PlayerSetuper::SetUpTransformationButtons(const PlayerSetuperHelper& helper, GameObject* uiRoot)
{
    const std::vector<ControlsType>& listed = helper.TransformationControlsPanels;
    const bool transformer = !listed.empty();
    if (uiRoot)
        if (Transform* button = uiRoot->GetTransform().Find(TransformationPath))
            button->GetGameObject().SetActive(transformer);
    ControlsPanelManager* panels =
        FindInstance<ControlsPanelManager>({InstanceKind::FoundInScene, MissingInstance::Null});
    // The on-foot button is already set by now, so a scene without vehicle panels still gets that
    // part.
    if (!panels)
        return;
    for (ControlsType type : allControlsPanels)
    {
        Transform& panel = panels->GetControlPanel(type);
        if (Transform* transformation = panel.Find("Transformation"))
            transformation->GetGameObject().SetActive(std::find(listed.begin(), listed.end(), type) !=
                                                      listed.end());
        if (Transform* getOut = panel.Find("GetOutButton"))
            getOut->GetGameObject().SetActive(!transformer);
    }
}
