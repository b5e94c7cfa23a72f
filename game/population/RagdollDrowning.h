#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Rigidbody;
class Transform;

// Keeps a drowned body's hips afloat at the water surface.
class RagdollDrowning : public Component
{
public:
    static constexpr float FloatingForсe = 1100.0f; // N per metre below the surface
    static constexpr float ClampVelocity = 0.5f;    // m/s the hips may drift sideways

    void Init(Transform& hipsBone, float hight);
    bool IsInit() const { return isInit; }
    float WaterHight() const { return waterHight; } // the surface the hips float at

protected:
    void OnFixedUpdate() override;
    void OnDisable() override { isInit = false; }

private:
    float waterHight = 0.0f;
    Ref<Rigidbody> hips;
    bool isInit = false;
};
