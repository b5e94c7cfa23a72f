#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class SmartHumanoidController;

// A smart NPC's sight: whatever can be hurt that comes into the volume becomes a target, a vehicle's
// driver (or the vehicle, when its driver cannot be hurt) too; leaving, it is taken out again.
class NPCSensor : public Component
{
public:
    bool DebugLog = false;
    Ref<SmartHumanoidController> SmartNpcController;

    void Reflect(FieldVisitor& visitor) override;

protected:
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    SmartHumanoidController* ActiveController() const;
};
