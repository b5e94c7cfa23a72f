/*
 * Checks on a slow timer how high the water stands over one body and drives both drowning and
 * splashes from that height. OnFixedUpdate advances the timer, and SlowUpdate compares waterHeight
 * with the y of the body given to Init. Until Init has supplied a body, a check ends early.
 */
#include "game/character/CharacterWaterSensor.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "game/character/HitEntity.h"

static const bool characterWaterSensorType =
    ComponentTypes::Register<CharacterWaterSensor>("CharacterWaterSensor");

// Water this far above the body's origin shows splashes where it breaks the surface.
constexpr float SplashDepth = 0.2f;

void CharacterWaterSensor::Reflect(FieldVisitor& visitor)
{
    WaterSensor::Reflect(visitor);
    visitor.Field("CWS_DebugLog", CWS_DebugLog);
    visitor.Field("WaterEffect", WaterEffect);
    visitor.Field("DepthForDrowning", DepthForDrowning);
}

void CharacterWaterSensor::OnCreate()
{
    WaterSensor::OnCreate();
    if (ParticleSystem* effect = WaterEffect.Get())
        effect->Stop();
    // OnFixedUpdate uses the timer without a null test, so it must exist before the first fixed
    // step.
    slowUpdateProc = std::make_unique<SlowUpdateProc>([this] { SlowUpdate(); }, slowUpdateTime);
}

void CharacterWaterSensor::Init(HitEntity& hitEntity)
{
    WaterSensor::Init();
    currentHitEntity = &hitEntity;
}

void CharacterWaterSensor::OnFixedUpdate()
{
    WaterSensor::OnFixedUpdate();
    slowUpdateProc->ProceedOnFixedUpdate();
}

void CharacterWaterSensor::SlowUpdate()
{
    HitEntity* body = currentHitEntity.Get();
    if (!body)
        return;
    const float height = body->GetTransform().GetPosition().y;
    // With the body at y 10 and a depth of 1.6, water at 11.6 or higher drowns it.
    if (waterHeight >= height + DepthForDrowning)
    {
        if (CWS_DebugLog)
            Log::Info("CharacterWaterSensor on '", GetName(), "': drowning at ", waterHeight);
        body->Drowning(waterHeight - DepthForDrowning, 1.0f);
    }
    else
        body->IsInWater = false;
    ParticleSystem* effect = WaterEffect.Get();
    if (!effect)
        return;
    if (waterHeight >= height + SplashDepth)
    {
        const Vector3 sensor = GetTransform().GetPosition();
        effect->GetTransform().SetPosition(Vector3(sensor.x, waterHeight, sensor.z));
        // A check comes several times a second, so a splash already playing is only moved, not
        // started again.
        if (!effect->IsPlaying())
            effect->Play();
    }
    else
        effect->Stop();
}
