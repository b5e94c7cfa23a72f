#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// Shows one menu panel at a time. A panel is an object with an animator whose bool "Open" plays
// its opening and closing; the manager also switches the panel's object on and off, so a panel
// without a controller still appears and disappears.
class MenuPanelManager : public Component
{
public:
    void Reflect(FieldVisitor& visitor) override;

    // The panel opened when the menu starts with none open. The menu's pre-setter may replace it and
    // the device-test check may clear it before the start; both run before this manager's start.
    Animator* GetFirstOpen() const { return firstOpen.Get(); }
    void SetFirstOpen(Animator* panel) { firstOpen = panel; }

    // Closes the open panel and opens this one; the open panel again, or none, changes nothing.
    void OpenPanel(Animator* panel);
    Animator* GetCurrentPanel() const { return currentPanel.Get(); }

protected:
    // After the menu's pre-setter and the device-test check, whose starts decide what opens first.
    int GetExecutionPriority() const override { return 100; }
    void OnStart() override;

private:
    static void SetOpen(Animator& panel, bool open);

    Ref<Animator> firstOpen;
    Ref<Animator> currentPanel;
};
