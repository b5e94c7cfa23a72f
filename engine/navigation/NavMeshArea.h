#pragma once

#include "engine/core/Component.h"

#include <string>

// Marks the colliders of its object and of everything below it with an area of the table ("Water",
// "Not Walkable"...) for the bake. The nearest marker up the tree wins; unmarked ground is Walkable.
class NavMeshArea : public Component
{
public:
    void Reflect(FieldVisitor& visitor) override;

    const std::string& GetArea() const { return area; }
    void SetArea(std::string name) { area = std::move(name); }
    // The area's index; a name not in the table is logged and read as Walkable.
    int GetAreaIndex() const;

private:
    std::string area = "Walkable";
};
