#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

class Toggle;

// Keeps at most one of its toggles on; unless allowSwitchOff, clicking the toggle that is on leaves
// it on, so one always stays chosen once one was.
class ToggleGroup : public Component
{
public:
    void Reflect(FieldVisitor& visitor) override;

    bool IsSwitchOffAllowed() const { return allowSwitchOff; }
    void SetAllowSwitchOff(bool value) { allowSwitchOff = value; }

    Toggle* GetFirstActiveToggle() const; // the first registered toggle that is on, or null
    bool AnyTogglesOn() const { return GetFirstActiveToggle() != nullptr; }
    void SetAllTogglesOff(); // raises each change

    // Called by toggles as they join, leave, and turn on.
    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    void NotifyToggleOn(Toggle& toggle);

private:
    std::vector<Ref<Toggle>> toggles;
    bool allowSwitchOff = false;
};
