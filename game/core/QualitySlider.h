#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Slider;

// The settings' far clip slider (the first slider among its children): it shows the stored far clip
// plane and, when moved, stores it; with ApplyNow the camera and the fog follow at once.
class QualitySlider : public Component
{
public:
    void Reflect(FieldVisitor& visitor) override;

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    void Refresh();
    void OnValueChanged(float value);

    bool applyNow = false;
    Ref<Slider> slider;
};
