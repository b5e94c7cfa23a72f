#pragma once

#include "engine/core/Component.h"

// Demo only: switches the hero's power shield on at the start, as the shop's shield item does when it
// is enabled.
class ShieldDemoSwitch : public Component
{
public:
    int ID = 0; // the demo's shield item

    void Reflect(FieldVisitor& visitor) override;

protected:
    void OnStart() override;
};
