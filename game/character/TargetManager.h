#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

#include <string>

class Transform;

// The player's aim: the auto-aim switch and the target it found, which the on-foot camera turns
// toward while the player aims.
class TargetManager : public Component
{
public:
    // The one registered at creation; none in a scene without aiming (no auto-aim then).
    static TargetManager* Instance();

    void Reflect(FieldVisitor& visitor) override;

    bool UseAutoAim = true;
    Ref<Transform> AutoAimTarget;               // none without a target
    Vector3 autoAimOffset;                      // the target's aim point in its own axes
    bool HideCrosshair = false;                 // a melee move or smash under way hides the crosshair
    bool MoveCrosshair = true;                  // the crosshair follows the auto-aim target
    bool ColorCrosshair = true;                 // the crosshair turns red on a target
    std::string ShootingLayerMask = "Shooting"; // a named mask of the layer table: what shots meet

    // The aim offset in world axes: zero without a target.
    Vector3 TargetLocalOffset() const;

protected:
    void OnCreate() override;
    void OnDestroy() override;
};
