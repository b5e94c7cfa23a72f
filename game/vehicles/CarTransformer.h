#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// Marks a traffic car that is really a robot in disguise: the player cannot take it, and the robot
// comes out of it when it is attacked.
class CarTransformer : public Component
{
public:
    void Reflect(FieldVisitor& visitor) override;

    Ref<GameObject> NPCRobotPrefab; // the robot's template
};
