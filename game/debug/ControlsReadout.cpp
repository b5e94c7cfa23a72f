/*
 * Draws live control readings and lets the developer switch control panels from the same window.
 * OnUpdate has the shared InputManager refresh its channels and OnGUI reads them, while axes and
 * held buttons are asked of Controls directly by name. The tables below drive the drawing loops,
 * so another axis, button or panel needs only another entry.
 */
#include "game/debug/ControlsReadout.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/gui/GUI.h"
#include "engine/input/Input.h"
#include "game/controls/Controls.h"
#include "game/controls/InputManager.h"

#include <string>

static const bool controlsReadoutType = ComponentTypes::Register<ControlsReadout>("ControlsReadout");

namespace
{
const char* const Axes[] = {"Horizontal", "Vertical", "Horizontal_R", "Vertical_R", "Mouse X", "Mouse Y"};
const char* const Buttons[] = {"Jump",      "Fire", "Aim",    "Sprint", "Crouch",
                               "ShootRope", "Fly",  "Action", "Reset"};

// One row of the switch list. Character appears twice in the table, and only the sub-panel number
// tells on foot (0) from flying (1).
struct PanelChoice
{
    const char* label;
    ControlsType type;
    int subPanel; // -1: the panel alone
};

const PanelChoice Panels[] = {
    {"On foot", ControlsType::Character, 0}, {"Flying", ControlsType::Character, 1},
    {"Car", ControlsType::Car, -1},          {"Ball", ControlsType::Ball, -1},
    {"Moto", ControlsType::Moto, -1},        {"Bike", ControlsType::Bike, -1},
    {"Tank", ControlsType::Tank, -1},        {"Copter", ControlsType::Copter, -1},
    {"Mech", ControlsType::Mech, -1},        {"Aircraft", ControlsType::Aircraft, -1},
    {"Shark", ControlsType::Shark, -1},
};

std::string Text(float value)
{
    return FormatNumber(value, "0.000");
}

std::string Text(Vector2 value)
{
    return "(" + Text(value.x) + ", " + Text(value.y) + ")";
}
} // namespace

void ControlsReadout::OnUpdate()
{
    InputManager::Instance().GameUpdate();
}

void ControlsReadout::OnGUI()
{
    InputManager& input = InputManager::Instance();
    // Over the top middle of the screen, clear of the sticks and the buttons.
    GUI::BeginPanel("Controls", 330, 520, 480.0f);
    GUI::Header("Axes");
    for (const char* axis : Axes)
        GUI::PanelLabel(std::string(axis) + "  " + Text(Controls::GetAxis(axis)));
    GUI::Header("Buttons held");
    std::string held;
    // The comma goes in only once something is listed, so Jump and Fire held give "Jump, Fire";
    // nothing held leaves the string empty and shows a dash.
    for (const char* button : Buttons)
        if (Controls::GetButton(button))
            held += std::string(held.empty() ? "" : ", ") + button;
    GUI::PanelLabel(held.empty() ? "-" : held);
    GUI::Header("Channels");
    GUI::PanelLabel("Move " + Text(input.GetInput(InputType::Move, Vector2::Zero)));
    GUI::PanelLabel("Rotate " + Text(input.GetInput(InputType::Rotate, Vector2::Zero)));
    // Starting from a std::string makes each + a join; two bare char pointers cannot be added.
    GUI::PanelLabel(std::string("Jump ") + BoolToText(input.GetInput(InputType::Jump, false)) + "  Fire " +
                    BoolToText(input.GetInput(InputType::Fire, false)) + "  Aim " +
                    BoolToText(input.GetInput(InputType::Aim, false)));
    GUI::PanelLabel(std::string("Cursor ") +
                    (Input::IsCursorLocked() ? "locked (M frees)" : "free (M locks)"));
    GUI::Header("Panels");
    for (const PanelChoice& choice : Panels)
        if (GUI::PanelButton(choice.label))
        {
            // Zero is a real sub-panel, so only a negative number means none: Car (-1) switches by
            // type alone, Flying switches to Character with sub-panel 1.
            if (choice.subPanel < 0)
                Controls::SetControlsByType(choice.type);
            else
                Controls::SetControlsSubPanel(choice.type, choice.subPanel);
        }
    GUI::EndPanel();
}
