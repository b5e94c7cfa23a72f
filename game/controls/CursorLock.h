#pragma once

#include "engine/core/Component.h"

// Desktop mouse look: M locks the cursor to the window (the mouse then turns the view and the left
// button fires), M again, Escape or leaving the window frees it for the HUD.
class CursorLock : public Component
{
protected:
    void OnUpdate() override;
    void OnDisable() override;
    void OnApplicationFocus(bool focused) override;
};
