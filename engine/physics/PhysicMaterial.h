#pragma once

#include <string>

class FieldVisitor;

// How two materials' values meet at a contact: the rule with the higher rank wins
// (Average < Minimum < Multiply < Maximum), so a zero-friction "Minimum" material slides on anything.
enum class PhysicMaterialCombine
{
    Average = 0,
    Minimum = 1,
    Multiply = 2,
    Maximum = 3,
};

// Surface values of a collider; colliders hold a copy, so assigning one at run time never aliases.
struct PhysicMaterial
{
    std::string name;
    float dynamicFriction = 0.6f; // the one friction the solver uses
    float staticFriction = 0.6f;  // kept for documents; the solver has a single friction
    float bounciness = 0.0f;
    PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
    PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;

    void Reflect(FieldVisitor& visitor);

    // The value two materials give a contact under the stronger of their combine rules.
    static float Combine(float a, PhysicMaterialCombine ruleA, float b, PhysicMaterialCombine ruleB);
};
