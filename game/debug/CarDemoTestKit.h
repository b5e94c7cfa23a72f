#pragma once

#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/input/KeyCode.h"
#include "engine/input/ScriptedInput.h"
#include "game/character/PlayerInteractionsManager.h"
#include "game/vehicles/DrivableVehicle.h"

// The car demo's hero starts beside his car's door: R, once the get-in button shows, walks him to
// it and seats him, as a player at the keyboard would. Steps until he sits at the wheel of a car
// with its controller, for at most walkSteps; false when the button never showed or he never got in.
inline bool GetIntoTheDemoCar(HeadlessRunner& runner, float step, int walkSteps = 500)
{
    PlayerInteractionsManager& interactions = PlayerInteractionsManager::Instance();
    auto buttonShown = [&interactions] {
        const GameObject* button = interactions.GetInVehicleButton.Get();
        return button && button->IsActiveInHierarchy();
    };
    for (int frame = 0; frame < 50 && !buttonShown(); ++frame)
        runner.Step(1, step);
    if (!buttonShown())
        return false;
    ScriptedInput script(runner.GetRuntime());
    const int now = runner.GetRuntime().GetTime().frameCount;
    script.PressKey(now + 1, KeyCode::R);
    script.ReleaseKey(now + 2, KeyCode::R);
    const DrivableVehicle* car = nullptr;
    for (int frame = 0; frame < walkSteps && !(car && car->GetController()); ++frame)
    {
        runner.Step(1, step);
        car = interactions.inVehicle ? interactions.LastDrivableVehicle.Get() : nullptr;
    }
    return car && car->GetController();
}
