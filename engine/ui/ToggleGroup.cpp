/*
 * Keeps references to the toggles that joined and turns the others off when one turns on. It does
 * so by calling SetIsOn(false) on them, which raises their events but does not lead back here,
 * since a toggle tells its group only about turning on.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Toggle.h"

#include <algorithm>

static const bool toggleGroupType = ComponentTypes::Register<ToggleGroup>("ToggleGroup");

void ToggleGroup::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("allowSwitchOff", allowSwitchOff);
}

Toggle* ToggleGroup::GetFirstActiveToggle() const
{
    for (const Ref<Toggle>& toggle : toggles)
        if (Toggle* live = toggle.Get(); live && live->IsOn())
            return live;
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff()
{
    bool allowed = allowSwitchOff;
    allowSwitchOff = true; // switching off is what was asked, whatever the rule for clicks
    // Loops over a copy, because a listener may enable, disable or regroup a toggle and so change
    // the member vector during the loop.
    for (const Ref<Toggle>& toggle : std::vector<Ref<Toggle>>(toggles))
        if (Toggle* live = toggle.Get())
            live->SetIsOn(false);
    allowSwitchOff = allowed;
}

void ToggleGroup::Register(Toggle& toggle)
{
    // Registering twice leaves one entry, so a repeated call does no harm.
    if (std::find(toggles.begin(), toggles.end(), Ref<Toggle>(toggle)) == toggles.end())
        toggles.emplace_back(toggle);
}

void ToggleGroup::Unregister(Toggle& toggle)
{
    std::erase(toggles, Ref<Toggle>(toggle));
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle)
{
    for (const Ref<Toggle>& other : std::vector<Ref<Toggle>>(toggles))
        if (Toggle* live = other.Get(); live && live != &toggle)
            live->SetIsOn(false);
}
