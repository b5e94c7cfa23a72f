#pragma once

#include "engine/core/Component.h"

// The camera demo's buttons: the three camera modes of the rig and the collision's three algorithms.
class CameraDemoPanel : public Component
{
protected:
    void OnGUI() override;
};
