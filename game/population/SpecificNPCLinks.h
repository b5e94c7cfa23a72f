#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/population/ActionType.h"

#include <vector>

class Collider;
class GameObject;

// What the controllers need to know of one NPC model: its bones, its colliders, the weapons it
// takes up when it turns smart and its temperament in a fight.
class SpecificNPCLinks : public Component
{
public:
    Ref<GameObject> Hips;
    Ref<GameObject> Head;
    Ref<GameObject> LeftHand;
    Ref<GameObject> RightHand;
    std::vector<Ref<Collider>> ModelColliders; // switched when the NPC gets out of a vehicle
    Ref<GameObject> UsingWeapons;              // the weapon set template; empty: it fights bare-handed
    ActionType SmartActionType = ActionType::Neutral;
    float SmartSprintTime = 2.0f; // s of sprint at the start of a flight

    void Reflect(FieldVisitor& visitor) override;
};
