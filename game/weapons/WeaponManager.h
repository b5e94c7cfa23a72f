#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/weapons/ShotSFXType.h"

class GameObject;
class Transform;

// The scene's shot effects: the muzzle flash of a shot and the trace of a bullet. It keeps the last
// of each it was asked for.
class WeaponManager : public Component
{
public:
    struct ShootSFX
    {
        Ref<Transform> Muzzle;
        ShotSFXType Type = ShotSFXType::None;
        int Count = 0; // flashes asked for so far
    };
    struct TraceSFX
    {
        Ref<Transform> Muzzle;
        Ref<GameObject> Tracer;
        Vector3 Direction;
        float Length = 0.0f;
        int Count = 0; // traces asked for so far
    };

    // The registered manager; null in a scene without shot effects.
    static WeaponManager* Instance();

    void StartShootSFX(Transform& muzzle, ShotSFXType type);
    void StartTraceSfx(Transform& muzzle, GameObject& tracer, const Vector3& direction, float length);

    const ShootSFX& LastShootSFX() const { return lastShoot; }
    const TraceSFX& LastTraceSFX() const { return lastTrace; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    ShootSFX lastShoot;
    TraceSFX lastTrace;
};
