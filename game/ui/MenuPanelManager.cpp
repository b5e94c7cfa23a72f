/*
 * Keeps at most one panel open through currentPanel. OnStart opens the first panel only if
 * OpenPanel has not already been used, and a destroyed panel reads as none.
 */
#include "game/ui/MenuPanelManager.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"

static const bool menuPanelManagerType = ComponentTypes::Register<MenuPanelManager>("MenuPanelManager");

void MenuPanelManager::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("FirstOpen", firstOpen);
}

void MenuPanelManager::OnStart()
{
    if (!currentPanel.Get())
        OpenPanel(firstOpen.Get());
}

void MenuPanelManager::OpenPanel(Animator* panel)
{
    if (!panel || panel == currentPanel.Get())
        return;
    if (Animator* open = currentPanel.Get())
    {
        SetOpen(*open, false);
        open->GetGameObject().SetActive(false);
    }
    panel->GetGameObject().SetActive(true);
    // Set after the object is activated: that is when its animator binds, and SetOpen skips one
    // that is not bound.
    SetOpen(*panel, true);
    currentPanel = panel;
}

void MenuPanelManager::SetOpen(Animator& panel, bool open)
{
    // A panel's animator binds when its object first becomes active; before that it has no
    // parameters to set.
    if (panel.IsInitialized())
        panel.SetBool("Open", open);
}
