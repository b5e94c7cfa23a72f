#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "game/character/SurfaceStatePack.h"

// Counts the water volumes its body is inside and takes the water height from them. Water volumes
// are triggers on the layer "Water" with their origin on the surface. The count relies on the
// engine's exit when a volume is disabled, pooled or destroyed, so it never sticks above zero.
class WaterSensor : public Component
{
public:
    static constexpr float defaultSurfaceHeight = -1000.0f; // no water known
    static int WaterLayerNumber;                            // of "Water"; -1 until the first sensor looks

    bool DebugLog = false;
    Ref<Collider> sensorCollider; // the sensor's own trigger; the object's collider when unset

    void Reflect(FieldVisitor& visitor) override;

    bool InWater() const { return currSurfaceStatePack.InWater; }
    bool AboveWater() const { return currSurfaceStatePack.AboveWater; }
    float CurrWaterSurfaceHeight() const { return waterHeight; }
    int WaterTriggersCount() const { return waterTriggersCount; }

    virtual void Init();
    virtual void Reset();

    SurfaceStatePack currSurfaceStatePack;

protected:
    void OnCreate() override;
    void OnEnable() override;
    // A sensor switched off hears no exits of the volumes it was in: it forgets them, and they enter
    // again when it comes back.
    void OnDisable() override { Reset(); }
    void OnFixedUpdate() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    virtual void CheckSurface();

    float waterHeight = defaultSurfaceHeight;

private:
    int waterTriggersCount = 0;
    Ref<Collider> lastEnteredTrigger;
};
