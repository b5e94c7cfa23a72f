/*
 * Keeps a map from kind to panel and moves the HUD from one panel to the next. OnCreate fills the
 * map and takes the menu manager's first panel as the active one; after that, SwitchPanel runs the
 * close and open hooks around the menu manager's own OpenPanel. The active panel is tracked here
 * apart from the menu's current one, and the two can differ until the menu has started.
 */
#include "game/controls/ControlsPanelManager.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/controls/ControlPanel.h"
#include "game/controls/SubPanel.h"
#include "game/controls/SubPanelsController.h"
#include "game/ui/MenuPanelManager.h"

#include <stdexcept>
#include <string>

static const bool controlsPanelManagerType =
    ComponentTypes::Register<ControlsPanelManager>("ControlsPanelManager");

ControlsPanelManager& ControlsPanelManager::Instance()
{
    // Asks for null instead of a failure, so that the search by path below can still find a
    // manager that has not registered itself yet.
    if (ControlsPanelManager* found =
            FindInstance<ControlsPanelManager>({InstanceKind::Registered, MissingInstance::Null}))
        return *found;
    Runtime* runtime = Runtime::TryCurrent();
    GameObject* hud = runtime ? runtime->Find(Path) : nullptr;
    ControlsPanelManager* manager = hud ? hud->GetComponent<ControlsPanelManager>() : nullptr;
    if (!manager)
        throw std::runtime_error("ControlsPanelManager is not initialized");
    // Later calls then return at the first lookup.
    RegisterInstance(*manager);
    return *manager;
}

void ControlsPanelManager::OnCreate()
{
    RegisterInstance(*this);
    SetUpPanels();
    // Runs the first panel's hook but does not open it through the menu, whose own start does
    // that.
    ControlPanel& first = GetControlPanel(PanelManager());
    activePanel = first;
    first.OnOpen();
}

void ControlsPanelManager::OnDestroy()
{
    SingleInstance<ControlsPanelManager>::Unregister(*this);
}

MenuPanelManager& ControlsPanelManager::PanelManager()
{
    if (!panelManager.Get())
        panelManager = GetComponent<MenuPanelManager>();
    if (MenuPanelManager* menu = panelManager.Get())
        return *menu;
    throw std::invalid_argument("Can't find ControlPanel component or MenuPanelManager");
}

void ControlsPanelManager::SetUpPanels()
{
    // Without this a second scan would report every panel as a duplicate of itself.
    panels.clear();
    // The search takes in inactive objects, as closed panels are inactive.
    for (ControlPanel* panel : GetGameObject().GetComponentsInChildren<ControlPanel>(true))
    {
        // Sub-panels are chosen by index through their controller, not by kind, so they stay out
        // of the map.
        if (dynamic_cast<SubPanel*>(panel))
            continue;
        if (!panels.emplace(panel->GetPanelType(), Ref<ControlPanel>(*panel)).second)
            throw std::invalid_argument("ControlsPanelManager: a second panel of kind " +
                                        std::to_string(static_cast<int>(panel->GetPanelType())) + " on '" +
                                        panel->GetName() + "'");
    }
}

ControlPanel& ControlsPanelManager::GetControlPanel(MenuPanelManager& menu)
{
    MenuPanelManager* current = &menu;
    // Menu-panel managers may nest: follow first panels down to the one that is a control panel.
    for (int depth = 0; current && depth < 32; ++depth)
    {
        Animator* first = current->GetFirstOpen();
        GameObject* object = first ? &first->GetGameObject() : nullptr;
        if (ControlPanel* panel = object ? object->GetComponent<ControlPanel>() : nullptr)
            return *panel;
        MenuPanelManager* nested = object ? object->GetComponent<MenuPanelManager>() : nullptr;
        if (!nested)
            Log::Error("ControlsPanelManager: check '",
                       object ? object->GetName() : std::string("(no first panel)"),
                       "' for a ControlPanel or MenuPanelManager component");
        current = nested == current ? nullptr : nested;
    }
    throw std::invalid_argument("Can't find ControlPanel component or MenuPanelManager");
}

// The lookup comes before any hook, so an unknown kind throws with the old panel still open.
// Asking for the panel that is already active does nothing, not even its hooks.
void ControlsPanelManager::SwitchPanel(ControlsType type)
{
    ControlPanel* panel = panels.at(type).Get();
    if (!panel || panel->IsDestroyed() || panel == activePanel.Get())
        return;
    MenuPanelManager& menu = PanelManager();
    if (ControlPanel* open = activePanel.Get())
    {
        open->OnClose();
        // A switch before the menu's own start: let it know what is open, so it closes that one.
        if (!menu.GetCurrentPanel())
            menu.OpenPanel(open->GetPanelAnimator());
    }
    menu.OpenPanel(panel->GetPanelAnimator());
    panel->OnOpen();
    // Set last, so during both hooks GetActivePanel still returns the panel being left.
    activePanel = panel;
}

void ControlsPanelManager::SwitchSubPanel(ControlsType type, int index)
{
    // Returns early when the panel is already open, and the index still applies: that is how the
    // character goes from walking to flying. A panel without a controller ignores the index.
    SwitchPanel(type);
    if (auto* controller = dynamic_cast<SubPanelsController*>(activePanel.Get()))
        controller->OnOpen(index);
}

// Scans again first, so panels added since the last scan are found, but a duplicate kind throws
// here as well.
Transform& ControlsPanelManager::GetControlPanel(ControlsType type)
{
    SetUpPanels();
    ControlPanel* panel = panels.at(type).Get();
    if (!panel)
        throw std::out_of_range("ControlsPanelManager: the panel of kind " +
                                std::to_string(static_cast<int>(type)) + " is gone");
    return panel->GetTransform();
}
