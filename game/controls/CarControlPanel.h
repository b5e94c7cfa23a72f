#pragma once

#include "game/controls/ControlPanel.h"

// The car's (and the ball's) panel: every stick and aim pad inside it lives while it is open.
class CarControlPanel : public ControlPanel
{
public:
    void OnOpen() override { SetSticks(true); }
    void OnClose() override { SetSticks(false); }

private:
    void SetSticks(bool status);
};
