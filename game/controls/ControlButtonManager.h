#pragma once

#include "engine/core/Component.h"
#include "engine/input/VirtualAxis.h"

#include <string>

// An axis set by HUD buttons, the pedals: bound in the document to their press (±1) and release (0).
// A full press also tells the host.
class ControlButtonManager : public Component
{
public:
    void Reflect(FieldVisitor& visitor) override;
    void ListMethods(MethodList& methods) override;

    void SetAxis(float value);
    float GetValue() const { return VirtualAxis.GetValue(); }

    std::string AxisName = "Vertical";

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    ::VirtualAxis VirtualAxis;
};
