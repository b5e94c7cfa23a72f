#pragma once

#include "engine/core/Component.h"

// Beside the StashManager: fills its list when the scene is created, once the city has raised its
// props (the city builds first by execution priority), so no scene has to list them by hand.
class StashHelper : public Component
{
public:
    void UpdateObjects();

protected:
    void OnCreate() override;
};
