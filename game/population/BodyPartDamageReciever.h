#pragma once

#include "engine/core/Ref.h"
#include "game/character/HitEntity.h"

// A limb's collider that stands for the body it belongs to: hits and weapons pass to that body.
class BodyPartDamageReciever : public HitEntity
{
public:
    void Reflect(FieldVisitor& visitor) override;

    Ref<HitEntity> RerouteEntity; // the body the limb belongs to
};
