/*
 * Draws a small immediate-mode panel whose buttons act in the same call that draws them. The mode
 * buttons go to the camera manager, and the algorithm buttons write a selection into the
 * collision's configuration. Nothing is stored here, so the panel shows the configuration's own
 * state on each pass.
 */
#include "game/debug/CameraDemoPanel.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/gui/GUI.h"
#include "game/camera/CameraCollision.h"
#include "game/camera/CameraManager.h"
#include "game/camera/Config.h"

static const bool cameraDemoPanelType = ComponentTypes::Register<CameraDemoPanel>("CameraDemoPanel");

namespace
{
// The labels are button texts only; the enum value beside each is what gets set.
const std::pair<const char*, CameraMode::Type> Modes[] = {
    {"ThirdPerson", CameraMode::Type::ThirdPerson},
    {"ThirdPersonBig", CameraMode::Type::ThirdPersonBig},
    {"None", CameraMode::Type::None}};
// These strings are both the button texts and the values written to the configuration, so changing
// a label changes the setting.
const char* const Algorithms[] = {"Simple", "Spherical", "Volumetric"};
} // namespace

void CameraDemoPanel::OnGUI()
{
    CameraManager& manager = CameraManager::Instance();
    CameraCollision* collision = CameraCollision::Find();
    // Top right, above the buttons.
    GUI::BeginPanel("Camera", 230, 225);
    GUI::Header("Mode");
    for (const auto& [label, type] : Modes)
        if (GUI::PanelButton(label))
            manager.SetMode(type);
    // Without a collision component this part is left out, while the mode buttons still work and
    // the panel is still closed below.
    if (collision)
    {
        Config& settings = *collision->Configuration();
        const std::string* current = settings.GetSelection("CollisionAlgorithm");
        // The heading is built before the buttons run, so a new choice shows in it from the next
        // pass on. A dash stands for no selection.
        GUI::Header("Collision: " + (current ? *current : std::string("-")));
        for (const char* algorithm : Algorithms)
            if (GUI::PanelButton(algorithm))
                settings.SetSelection(settings.GetCurrentMode(), "CollisionAlgorithm",
                                      std::string(algorithm));
    }
    GUI::EndPanel();
}
