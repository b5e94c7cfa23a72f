#pragma once

#include "engine/core/Component.h"
#include "engine/ui/LayoutController.h"

// Keeps its element at a width-to-height ratio, the other side following one it leaves alone (or
// fitted inside, or covering, the parent). Switched on and off by enabling the component.
class AspectRatioFitter : public Component, public LayoutController
{
public:
    enum class Mode
    {
        None,
        WidthControlsHeight,
        HeightControlsWidth,
        FitInParent,
        EnvelopeParent,
    };

    void Reflect(FieldVisitor& visitor) override;

    Mode GetMode() const { return mode; }
    void SetMode(Mode value) { mode = value; }
    float GetAspectRatio() const { return aspectRatio; }
    void SetAspectRatio(float value) { aspectRatio = value; }

    void ApplyLayout() override;

private:
    Mode mode = Mode::None;
    float aspectRatio = 1.0f; // width / height
};
