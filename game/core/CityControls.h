#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// Switches the city on when the game scene is created, so a scene may keep its city switched off
// while it is being edited.
class CityControls : public Component
{
public:
    void Reflect(FieldVisitor& visitor) override;

protected:
    void OnCreate() override;

private:
    Ref<GameObject> city;
};
