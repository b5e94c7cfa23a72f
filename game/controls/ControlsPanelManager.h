#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/controls/ControlPanel.h"
#include "game/controls/ControlsType.h"

#include <map>

class MenuPanelManager;
class Transform;

// Opens exactly one control panel at a time on the HUD object "UI/Canvas/Game/Controls", by kind,
// through the menu-panel manager beside it. Panels are every ControlPanel below it that is not a
// sub-panel; the first open one is the menu-panel manager's first panel.
//
// Misuse is a bug, thrown: a kind without a panel (std::out_of_range), two panels of one kind, or
// a first panel that is neither a ControlPanel nor another menu-panel manager (std::invalid_argument).
class ControlsPanelManager : public Component
{
public:
    static constexpr const char* Path = "UI/Canvas/Game/Controls";

    static ControlsPanelManager& Instance();

    void SwitchPanel(ControlsType type);
    void SwitchSubPanel(ControlsType type, int index);
    void SetUpPanels();
    ControlPanel& GetControlPanel(MenuPanelManager& menu);
    Transform& GetControlPanel(ControlsType type);
    ControlPanel* GetActivePanel() const { return activePanel.Get(); }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    MenuPanelManager& PanelManager();

    Ref<ControlPanel> activePanel;
    std::map<ControlsType, Ref<ControlPanel>> panels;
    Ref<MenuPanelManager> panelManager;
};
