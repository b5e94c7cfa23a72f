#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

class Button;

// Clicks the HUD button on its object whenever the named virtual button is pressed (a key of the
// desktop map standing in for a tap).
class InputButton : public Component
{
public:
    void Reflect(FieldVisitor& visitor) override;

    std::string InputButtonName;

protected:
    void OnUpdate() override;

private:
    Ref<::Button> button;
};
