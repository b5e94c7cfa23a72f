#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/VirtualAxis.h"
#include "engine/ui/PointerHandlers.h"

#include <string>

// A button that nudges an axis: each press steps it towards axisValue, each release back towards 0
// (one step per event, not a ramp while held). Two buttons of one axis (left and right) share it: the
// first enabled registers it, the other writes through the first.
class AxisTouchButton : public Component, public PointerDownHandler, public PointerUpHandler
{
public:
    void Reflect(FieldVisitor& visitor) override;

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;

    std::string axisName = "Horizontal";
    float axisValue = 1.0f;
    float responseSpeed = 3.0f; // per second of the frame it is pressed in

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    VirtualAxis& Axis();
    void StepTowards(float target);

    VirtualAxis axis;
    Ref<AxisTouchButton> owner; // the button holding the registered axis, when not this one
};
