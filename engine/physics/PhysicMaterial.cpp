/*
 * Lists a material's fields for a visitor and works out the single value that two touching
 * materials share.
 */
#include "engine/physics/PhysicMaterial.h"

#include "engine/core/FieldVisitor.h"

#include <algorithm>

void PhysicMaterial::Reflect(FieldVisitor& visitor)
{
    visitor.Field("name", name);
    visitor.Field("dynamicFriction", dynamicFriction);
    visitor.Field("staticFriction", staticFriction);
    visitor.Field("bounciness", bounciness);
    visitor.Field("frictionCombine", frictionCombine);
    visitor.Field("bounceCombine", bounceCombine);
}

float PhysicMaterial::Combine(float a, PhysicMaterialCombine ruleA, float b, PhysicMaterialCombine ruleB)
{
    // The enumerators' order is the ranking: 0 with Minimum against 0.6 with Average picks Minimum
    // and gives 0, where averaging would give 0.3.
    switch (std::max(ruleA, ruleB))
    {
    case PhysicMaterialCombine::Minimum:
        return std::min(a, b);
    case PhysicMaterialCombine::Multiply:
        return a * b;
    case PhysicMaterialCombine::Maximum:
        return std::max(a, b);
    case PhysicMaterialCombine::Average:
        break;
    }
    return (a + b) * 0.5f;
}
