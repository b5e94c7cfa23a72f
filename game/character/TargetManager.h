#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/ui/ScreenSizeHandler.h"
#include "game/character/CastResult.h"

#include <string>

class Camera;
class HitEntity;
class Player;
class RangedWeapon;
class RectTransform;
class Toggle;
class Transform;
class UIImage;

// The player's aim: the auto-aim switch and the target it found, which the on-foot camera turns
// toward while the player aims; and every shot ray of the player's weapons and vehicle guns, from
// the camera through the crosshair, from a body or from a point, reported in one CastResult.
class TargetManager : public Component, public ScreenSizeHandler
{
public:
    // The one registered at creation; none in a scene without aiming (no auto-aim then).
    static TargetManager* Instance();

    void Reflect(FieldVisitor& visitor) override;
    void ListMethods(MethodList& methods) override;

    static constexpr const char* AutoAimKey = "AutoAim";
    // The number of the layer "Character", resolved when the first manager is created.
    static inline int chatacterLayerNumber = -1;

    bool UseAutoAim = true;
    Ref<Transform> AutoAimTarget;               // none without a target
    Vector3 autoAimOffset;                      // the target's aim point in its own axes
    bool HideCrosshair = false;                 // a melee move or smash under way hides the crosshair
    bool MoveCrosshair = true;                  // the crosshair follows the auto-aim target
    bool ColorCrosshair = true;                 // the crosshair turns red on a target
    std::string ShootingLayerMask = "Shooting"; // a named mask of the layer table: what shots meet
    std::string AimingLayerMask = "Aiming";     // what the aim probe meets: walls hide what is behind them
    Ref<UIImage> CrosshairImage;
    Color CrosshairColor = Color::White;        // without a target
    Ref<Toggle> AutoAimToggle;                  // the settings control that shows the switch, when placed
    float MaxDistanceForAim = 50.0f;            // the probe's reach, m
    float autoAimPositioningSpeed = 1.0f;       // the crosshair's glide rate
    float aimingUpdateRate = 0.5f;              // seconds between probes
    Vector3 crosshairImagePosition;             // the screen point the crosshair glides toward
    Vector3 ropeAimPosition;                    // the gliding screen point, which the rope aims through
    Ref<Player> player;                         // taken at start
    Ref<::Camera> Camera;                       // the camera manager's when not set
    Ref<RectTransform> CrosshairStart;          // the crosshair's home on the screen
    Vector3 HumanoidWeaponHoldPosition{0.0f, 1.0f, 0.0f}; // a body's gun height, in its own axes

    // Behind a vehicle's skin, how far a shot still reaches the people inside or behind it.
    static constexpr float VehiclePierceRange = 4.0f;

    // The aim offset in world axes: zero without a target.
    Vector3 TargetLocalOffset() const;

    Vector3 RopeAimPosition() const { return ropeAimPosition; }

    // Flips the switch, shows it on the toggle, puts the crosshair home and stores the switch.
    void ChangeAutoAim();
    // The stored switch, true when none is stored or it cannot be read.
    void LoadAutoAim();
    void SaveAutoAim() const;
    // Looks through the crosshair's home for a living entity or a vehicle to aim at.
    void UpdateAutoAimTarget();

    // The view camera: Camera, else the camera manager's; null in a scene with neither.
    ::Camera* GetCamera() const;
    // The crosshair's screen position in pixels from the bottom left: the image's, else its home,
    // else the screen's centre.
    Vector3 CurrCrosshairPosition() const;
    // The camera's ray through the crosshair's home (the screen's centre without one).
    Ray GetCameraScreenPointToRay() const;

    // The player's shot: the camera ray through the crosshair gives the aim point, the shot leaves the
    // muzzle (at the body's gun height for a humanoid) toward it, plus the scatter. A distance of 0 or
    // less reaches the far clip plane; the direction cast comes back in shotDirVector.
    const CastResult& ShootFromCamera(HitEntity* owner, const Vector3& scatterVector, Vector3& shotDirVector,
                                      float maxShotDistance, RangedWeapon* customWeapon, bool humanoidShoot);
    // The same, as far as the weapon reaches (the far clip without one), not humanoid.
    const CastResult& ShootFromCamera(HitEntity* owner, const Vector3& scatterVector,
                                      RangedWeapon* customWeapon);
    // From the owner's gun height along the direction.
    const CastResult& ShootAt(HitEntity* owner, const Vector3& direction, float maxShootDistance);
    const CastResult& ShootFromAt(HitEntity* owner, const Vector3& fromPos, const Vector3& direction,
                                  float maxShootDistance);
    // The cast all shots end in; the owner's own colliders report Default without an entity.
    const CastResult& CastWithRay(HitEntity* owner, const Ray& ray, float maxDistance);

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnStart() override;
    void OnUpdate() override;
    // The glide's points are screen pixels of the old size: both go home on the new layout, as a
    // flip of the switch puts them, and a target is glided to again from there.
    void OnScreenSizeChanged() override;

private:
    float FarClip() const;
    Vector3 HomePosition() const;
    void ShowAutoAim() const;
    void PlaceCrosshair(const Vector3& screen) const;
    void PutCrosshairHome(); // the glide and the image on the crosshair's home

    CastResult castResult;
};
