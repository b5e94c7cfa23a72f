#pragma once

#include "engine/core/Component.h"

// Opens the flight demo in the air: at the first physics step it lifts the hero Altitude m over the
// place he starts on and has him take off, so the demo begins with him hovering over the rooftops.
class FlightDemoStart : public Component
{
public:
    float Altitude = 45.0f; // m above his start

    void Reflect(FieldVisitor& visitor) override;
    bool Started() const { return started; }

protected:
    void OnFixedUpdate() override;

private:
    bool started = false;
};
