#pragma once

#include "engine/core/Ref.h"
#include "game/character/WaterSensor.h"
#include "game/core/SlowUpdateProc.h"

#include <memory>

class HitEntity;
class ParticleSystem;

// Makes NPCs and lying bodies drown: a body whose water stands 1.6 m above its origin takes water
// damage four times a second, and splashes show where it breaks the surface.
class CharacterWaterSensor : public WaterSensor
{
public:
    static constexpr float slowUpdateTime = 0.25f; // s between drowning checks

    bool CWS_DebugLog = false;
    Ref<ParticleSystem> WaterEffect;
    float DepthForDrowning = 1.6f; // m of water above the body's origin that drowns it

    void Reflect(FieldVisitor& visitor) override;

    using WaterSensor::Init; // the sensor's own start stays callable beside this one
    void Init(HitEntity& hitEntity);

protected:
    void OnCreate() override;
    void OnFixedUpdate() override;

private:
    void SlowUpdate();

    Ref<HitEntity> currentHitEntity;
    std::unique_ptr<SlowUpdateProc> slowUpdateProc;
};
