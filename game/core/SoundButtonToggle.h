#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/core/SoundManager.h"

// The settings screen's sound switch: the toggle on its object is on while its channel is above 0.
// Switching it off silences the channel; switching it on brings back the volume, or half when there
// was none, and a slider beside it follows.
class SoundButtonToggle : public Component
{
public:
    void Reflect(FieldVisitor& visitor) override;

    Ref<Slider> ValueSlider; // may be empty
    SoundManager::SoundType Type = SoundManager::SoundType::Sound;

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void ShowValue(float value);
    void OnToggleChanged(bool isOn);

    Ref<Toggle> toggle;
};
