#pragma once

#include "engine/core/Component.h"

// Starts the climb demo on a facade: at the first physics step it puts the hero 2 m up and 1 m before
// the building of 40 m or more nearest the hero's start, facing it, so he grabs it at once.
class ClimbDemoStart : public Component
{
public:
    float MinHeight = 40.0f; // m
    float Lift = 2.0f;       // m above the street
    float StandOff = 1.0f;   // m before the facade

    void Reflect(FieldVisitor& visitor) override;
    bool Placed() const { return placed; }

protected:
    void OnFixedUpdate() override;

private:
    bool placed = false;
};
