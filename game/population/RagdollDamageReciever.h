#pragma once

#include "engine/core/Ref.h"
#include "game/character/HitEntity.h"
#include "game/population/RagdollStatus.h"

// A limb of a lying ragdoll: what strikes it strikes the ragdoll's status.
class RagdollDamageReciever : public HitEntity
{
public:
    Ref<RagdollStatus> RdStatus;

    void Reflect(FieldVisitor& visitor) override;
};
