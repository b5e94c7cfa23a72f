#pragma once

#include "engine/core/Component.h"

// The settings screen's receiver of the volume sliders. When the screen starts it sets both volumes
// again with their current values, so every listener made since hears them.
class LocalSoundManager : public Component
{
public:
    void ListMethods(MethodList& methods) override;

    void SetSoundVolume(float value);
    void SetMusicVolume(float value);

protected:
    void OnStart() override;
};
