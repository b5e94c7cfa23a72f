/*
 * Draws fixed captions and a few widgets on each OnGUI call, storing what the widgets return in
 * the component so that the next call starts from it.
 */
#include "engine/gui/DemoLabels.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/gui/GUI.h"
#include "engine/render/RenderSettings.h"

#include <string>

// Registers the type during static initialisation; the constant only gives that call a place to
// run.
static const bool demoLabelsType = ComponentTypes::Register<DemoLabels>("DemoLabels");

void DemoLabels::OnGUI()
{
    GUIStyle title;
    title.fontSize = 34.0f;
    title.shadow = true;
    GUI::Label({24, 70, 600, 44}, "超级英雄城市 Hero City", title);
    GUIStyle body;
    body.fontSize = 22.0f;
    body.shadow = true;
    GUI::Label({24, 116, 600, 30}, "欢迎来到城市！ Welcome to the city!", body);
    GUI::Label({24, 146, 600, 30}, "Добро пожаловать в город", body);

    GUI::Box({24, 190, 260, 150});
    if (GUI::Button({36, 202, 236, 36}, "开始 Start"))
        ++clicks;
    slider = GUI::HorizontalSlider({36, 250, 236, 28}, slider, 0.0f, 1.0f);
    toggle = GUI::Toggle({36, 292, 236, 28}, toggle, "雾 Fog");
    // Set on every pass, so the toggle overrides fog changes made elsewhere in between.
    RenderSettings::SetFog(toggle);
    GUI::Label({24, 346, 300, 24}, "clicks " + std::to_string(clicks), body);
}
