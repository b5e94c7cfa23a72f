#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class GameObject;

// Holds what the player's models share: the one ragdoll copy every knock-down of the hero reuses.
class PlayerManager : public Component
{
public:
    // The scene's manager; null in a scene without one.
    static PlayerManager* Instance();

    // A hidden copy of the player's ragdoll template, made when the manager first finds the player.
    Ref<GameObject> PlayerRagdoll;

    void Reflect(FieldVisitor& visitor) override;

protected:
    void OnStart() override;
};
