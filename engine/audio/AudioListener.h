#pragma once

#include "engine/core/Component.h"

// Where the game is heard from: one, on the camera. 3-D sources are placed relative to it.
class AudioListener : public Component
{
protected:
    void OnEnable() override;
    void OnDisable() override;
};
