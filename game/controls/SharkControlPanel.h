#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/controls/HelicopterControlPanel.h"

class Slider;

// The shark's panel: the helicopter's, with swim and sprint-swim buttons and a speed slider.
class SharkControlPanel : public HelicopterControlPanel
{
public:
    static SharkControlPanel& Instance();

    void Reflect(FieldVisitor& visitor) override;

    Ref<GameObject> sprintSwim;
    Ref<GameObject> swim;
    Ref<Slider> SharkSpeedSlider;

protected:
    void OnCreate() override;
};
