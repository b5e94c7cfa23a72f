#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// The health-advice splash every start passes through: it shows the advice panel for a few seconds,
// then moves on to the device test.
class Health : public Component
{
public:
    static constexpr float ShownSeconds = 3.0f;

    void Reflect(FieldVisitor& visitor) override;
    void ListMethods(MethodList& methods) override;

    void DownHealth(); // on to "PerformanceDetecting"

protected:
    void OnStart() override;

private:
    Ref<GameObject> health; // the advice panel
};
