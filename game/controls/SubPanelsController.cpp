/*
 * Keeps a list of sub-panel objects and switches between them by index, closing the current one
 * before opening the next.
 */
#include "game/controls/SubPanelsController.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"

static const bool subPanelsControllerType =
    ComponentTypes::Register<SubPanelsController>("SubPanelsController");

void SubPanelsController::Reflect(FieldVisitor& visitor)
{
    ControlPanel::Reflect(visitor);
    visitor.Field("ControlPanels", ControlPanels);
}

void SubPanelsController::OnOpen(int index)
{
    if (index == currentPanelIndex || index >= static_cast<int>(ControlPanels.size()))
        return;
    // Looked up before anything is switched, so a throw for a negative index leaves the current
    // panel open.
    GameObject* next = ControlPanels.at(static_cast<std::size_t>(index)).Get();
    if (GameObject* current = ControlPanels.at(static_cast<std::size_t>(currentPanelIndex)).Get())
    {
        current->SetActive(false);
        if (ControlPanel* panel = current->GetComponent<ControlPanel>())
            panel->OnClose();
    }
    if (next)
    {
        next->SetActive(true);
        if (ControlPanel* panel = next->GetComponent<ControlPanel>())
            panel->OnOpen();
    }
    // The index moves even when the new slot is empty, and the next switch then has nothing to
    // close.
    currentPanelIndex = index;
}
