/*
 * Shows one warning at a time on a HUD panel and registers itself on creation, so that Instance
 * can find it. The panel's own active flag is the shown state; no separate flag is kept.
 */
#include "game/ui/DangerIndicator.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "engine/ui/Text.h"

static const bool dangerIndicatorType = ComponentTypes::Register<DangerIndicator>("DangerIndicator");

DangerIndicator* DangerIndicator::Instance()
{
    return FindInstance<DangerIndicator>({InstanceKind::Registered, MissingInstance::Null});
}

void DangerIndicator::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("Panel", Panel);
    visitor.Field("WarningText", WarningText);
}

void DangerIndicator::OnCreate()
{
    RegisterInstance(*this);
}

bool DangerIndicator::IsShown() const
{
    const GameObject* panel = Panel.Get();
    return panel && panel->IsActiveSelf();
}

void DangerIndicator::Activate(const std::string& text)
{
    // The first warning wins: later texts are dropped, not queued, until Deactivate hides the
    // panel.
    if (IsShown())
        return;
    // Stored even when there is no label, so Message() still answers.
    message = text;
    if (Text* label = WarningText.Get())
        label->SetText(text);
    if (GameObject* panel = Panel.Get())
        panel->SetActive(true);
}

void DangerIndicator::Deactivate()
{
    if (GameObject* panel = Panel.Get())
        panel->SetActive(false);
}
