#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

class HitEntity;

// The combo demo's gang dummies: a dead one leaves the street at once, so the next shot reaches the one
// behind it, and every RespawnPeriod seconds of game time the dead come back at full health.
class ComboDemoTargets : public Component
{
public:
    std::vector<Ref<HitEntity>> Dummies;
    float RespawnPeriod = 5.0f; // s

    void Reflect(FieldVisitor& visitor) override;

protected:
    void OnUpdate() override;

private:
    float nextRespawn = 0.0f; // game time
};
