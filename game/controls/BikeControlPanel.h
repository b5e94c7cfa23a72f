#pragma once

#include "engine/core/Ref.h"
#include "game/controls/VehicleControlPanel.h"

#include <vector>

class ControlButtonManager;
class Joystick;

// The motorbike's and the bicycle's panel: steering sticks and the pedals.
class BikeControlPanel : public VehicleControlPanel
{
public:
    void Reflect(FieldVisitor& visitor) override;
    void OnOpen() override;
    void OnClose() override;

    std::vector<Ref<Joystick>> Joysticks;
    Ref<ControlButtonManager> ButtonManager;
    float GetInAnimationLength = 3.0f; // seconds

private:
    void SetWidgets(bool status);
};
