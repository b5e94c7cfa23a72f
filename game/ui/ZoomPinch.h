#pragma once

#include "engine/core/Component.h"
#include "engine/input/VirtualAxis.h"
#include "engine/ui/PointerHandlers.h"

#include <string>

// The full map's pinch: while pressed with exactly two fingers on the screen, how much closer the
// fingers came this frame, in pixels, on the zoom axis (positive zooms out). Otherwise it writes 0,
// so the desktop's wheel on the same axis still reads.
class ZoomPinch : public Component, public PointerDownHandler, public PointerUpHandler
{
public:
    std::string AxisName = "MapZoom";

    void Reflect(FieldVisitor& visitor) override;
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    float GetDeltaMagnitudeDiff() const { return deltaMagnitudeDiff; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    bool touching = false;
    VirtualAxis zoomAxis;
    float deltaMagnitudeDiff = 0.0f;
};
