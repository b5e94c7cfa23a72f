#pragma once

#include "engine/core/Component.h"
#include "game/core/SoundManager.h"

// Puts the slider on its object at its channel's volume when made; moving it reaches the volume
// through the settings screen's LocalSoundManager.
class SoundSliderController : public Component
{
public:
    void Reflect(FieldVisitor& visitor) override;

    SoundManager::SoundType SoundType = SoundManager::SoundType::Sound;

protected:
    void OnCreate() override;
};
