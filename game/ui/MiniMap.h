#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class GameObject;

// The HUD's map of the streets around whatever the player is: the hero on foot, his vehicle when he
// drives.
class MiniMap : public Component
{
public:
    Ref<GameObject> Target; // what the map centres on

    // The registered map, else the first found in the scene; null in a scene without one.
    static MiniMap* Instance();

    void Reflect(FieldVisitor& visitor) override;

    void SetTarget(GameObject& newTarget) { Target = &newTarget; }
    // Follows the current player again.
    void ResetTarget();

protected:
    void OnCreate() override;
};
