/*
 * Shows the reward panel through one registered instance. OnCreate must have run before Instance
 * can find the panel, and both scene references are tested before use, so a missing one skips just
 * its own part.
 */
#include "game/quests/QwestCompletePanel.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "game/quests/UniversalReward.h"

#include <stdexcept>

// The variable exists for its initialiser, which registers the component type under this name.
static const bool qwestCompletePanelType = ComponentTypes::Register<QwestCompletePanel>("QwestCompletePanel");

QwestCompletePanel& QwestCompletePanel::Instance()
{
    // The lookup is asked to return null on a miss, so the exception below carries its own
    // message.
    QwestCompletePanel* panel =
        FindInstance<QwestCompletePanel>({InstanceKind::Registered, MissingInstance::Null});
    if (!panel)
        throw std::runtime_error("Qwest Complete Panel Not Find");
    return *panel;
}

void QwestCompletePanel::Reflect(FieldVisitor& visitor)
{
    visitor.Field("MissionCompletePanel", MissionCompletePanel);
    visitor.Field("HeaderText", HeaderText);
}

void QwestCompletePanel::ShowCompletedQwestInfo(const std::string& headerMessage,
                                                const UniversalReward& reward)
{
    if (!reward.IsHaveReward())
        return;
    if (GameObject* panel = MissionCompletePanel.Get())
        panel->SetActive(true);
    if (Text* header = HeaderText.Get())
        header->SetText(headerMessage);
}

void QwestCompletePanel::OnCreate()
{
    RegisterInstance(*this);
}
