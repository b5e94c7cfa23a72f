#pragma once

#include "engine/core/Component.h"

// The metro's map panel: while it shows, the stations' marks say which one the hero is at and which
// one he chose.
class MetroPanel : public Component
{
public:
    // The scene's panel, or null.
    static MetroPanel* Instance();

    void CheckSelected();

protected:
    void OnCreate() override;
    void OnDestroy() override;
};
