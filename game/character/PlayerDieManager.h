#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/character/DamageType.h"

#include <vector>

class GameObject;

// The player's death: which ragdoll a kind of death leaves behind.
class PlayerDieManager : public Component
{
public:
    // A ragdoll template for one kind of damage (burnt, frozen, torn apart).
    struct RagdolChanger
    {
        DamageType Type = DamageType::Instant;
        Ref<GameObject> Ragdoll;
        void Reflect(FieldVisitor& visitor);
    };

    std::vector<RagdolChanger> RagdolChangers;
    bool dieInCar = false; // the player's last death came in a vehicle's seat

    // The scene's manager; null in a scene without one.
    static PlayerDieManager* Instance();

    void Reflect(FieldVisitor& visitor) override;

    // The ragdoll template of that kind of death; null when it has none.
    GameObject* GetSpecificRagdoll(DamageType type) const;
};
