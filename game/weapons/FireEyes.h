#pragma once

#include "engine/core/Ref.h"
#include "game/weapons/RangedWeapon.h"

// The hero's eye beams: a firearm with a second muzzle for the twin beam.
class FireEyes : public RangedWeapon
{
public:
    void Reflect(FieldVisitor& visitor) override;

    Ref<Transform> SecondMuzzle;
};
