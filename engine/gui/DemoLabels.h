#pragma once

#include "engine/core/Component.h"

// Text over the render demo in Chinese, English and Russian through the immediate GUI, with a button,
// a slider and a toggle, so one screenshot shows the merged font atlas and the widgets at work.
class DemoLabels : public Component
{
protected:
    void OnGUI() override;

private:
    float slider = 0.6f;
    bool toggle = true;
    int clicks = 0;
};
