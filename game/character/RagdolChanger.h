#pragma once

#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "game/character/DamageType.h"

class GameObject;

// The ragdoll template a kind of death leaves behind (charred by a blast, ash after an energy beam).
struct RagdolChanger
{
    DamageType LastHitDamageType = DamageType::Instant;
    Ref<GameObject> ChangedRagdoll;

    void Reflect(FieldVisitor& visitor)
    {
        visitor.Field("LastHitDamageType", LastHitDamageType);
        visitor.Field("ChangedRagdoll", ChangedRagdoll);
    }
};
