#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

class CityBuilder;

// Marks the map space: a UI rectangle outside any canvas whose size in metres is the map plane's and
// whose place is the plane's, its height the marks' base. It takes the square of its city, the
// scene's own without one.
class WorldSpaceForMiniMap : public Component
{
public:
    Color GizmoColor = Color(1, 1, 1, 0.75f);
    Ref<CityBuilder> City;

    void Reflect(FieldVisitor& visitor) override;
    int GetExecutionPriority() const override; // sized before the map lays its plane on it

protected:
    void OnCreate() override;
};
