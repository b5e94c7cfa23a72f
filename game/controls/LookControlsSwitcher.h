#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"

#include <string>
#include <vector>

class ButtonHandler;
class JoyPad;
class TouchPad;

// The fire button: while held it presses "Aim" and "Fire" and hands the view from the look pad to
// the aim stick under the same finger; let go, the look pad takes over again.
class LookControlsSwitcher : public Component, public PointerDownHandler, public PointerUpHandler
{
public:
    void Reflect(FieldVisitor& visitor) override;

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;

    Ref<::TouchPad> TouchPad;
    Ref<::JoyPad> JoyPad;
    Ref<::ButtonHandler> ButtonHandler;
    std::vector<std::string> InputButtons{"Aim", "Fire"};

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationFocus(bool focused) override;

private:
    void HandBack();
};
