/*
 * Finds what the player aims at and turns shots into hit reports. A repeating probe through the
 * crosshair's home picks the auto-aim target, and the per-frame update projects that target to the
 * screen and glides the crosshair toward it. Shots from the camera go through the crosshair's
 * current place, so the glide steers them. The shooting methods differ only in how they build
 * their ray, and all end in CastWithRay. That method refills one shared result, so a returned
 * reference holds a shot only until the next one.
 */
#include "game/character/TargetManager.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "engine/core/Log.h"
#include "engine/core/MethodList.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/LayerTable.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIImage.h"
#include "game/camera/CameraManager.h"
#include "game/character/FactionsManager.h"
#include "game/character/HitEntity.h"
#include "game/character/Player.h"
#include "game/character/PlayerManager.h"
#include "game/character/PowerShield.h"
#include "game/core/BaseProfile.h"
#include "game/population/DriverStatus.h"
#include "game/vehicles/VehicleStatus.h"
#include "game/weapons/RangedWeapon.h"
#include "game/weapons/WeaponController.h"

// Without a camera the far clip stands at the renderer's default.
constexpr float DefaultFarClip = 1000.0f;

static const bool targetManagerType = ComponentTypes::Register<TargetManager>("TargetManager");

TargetManager* TargetManager::Instance()
{
    return FindInstance<TargetManager>({InstanceKind::Registered, MissingInstance::Null});
}

void TargetManager::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("UseAutoAim", UseAutoAim);
    visitor.Field("AutoAimTarget", AutoAimTarget);
    visitor.Field("autoAimOffset", autoAimOffset);
    visitor.Field("ShootingLayerMask", ShootingLayerMask);
    visitor.Field("MoveCrosshair", MoveCrosshair);
    visitor.Field("ColorCrosshair", ColorCrosshair);
    visitor.Field("Camera", Camera);
    visitor.Field("CrosshairStart", CrosshairStart);
    visitor.Field("HumanoidWeaponHoldPosition", HumanoidWeaponHoldPosition);
    visitor.Field("AimingLayerMask", AimingLayerMask);
    visitor.Field("CrosshairImage", CrosshairImage);
    visitor.Field("CrosshairColor", CrosshairColor);
    visitor.Field("AutoAimToggle", AutoAimToggle);
    visitor.Field("MaxDistanceForAim", MaxDistanceForAim);
    visitor.Field("autoAimPositioningSpeed", autoAimPositioningSpeed);
    visitor.Field("aimingUpdateRate", aimingUpdateRate);
}

// OnStart names UpdateAutoAimTarget by string for its repeating call, so a rename has to change
// both places.
void TargetManager::ListMethods(MethodList& methods)
{
    Component::ListMethods(methods);
    methods.Add("ChangeAutoAim", &TargetManager::ChangeAutoAim);
    methods.Add("UpdateAutoAimTarget", &TargetManager::UpdateAutoAimTarget);
}

// The offset is kept in the target's own axes and turned back to the world at each call, so the
// aim point follows a body that turns or falls. An offset of (0, 1.5, 0) is 1.5 above an upright
// target, but 1.5 sideways of one lying on its side.
Vector3 TargetManager::TargetLocalOffset() const
{
    const Transform* target = AutoAimTarget.Get();
    if (!target)
        return Vector3::Zero;
    return target->GetRight() * autoAimOffset.x + target->GetUp() * autoAimOffset.y +
           target->GetForward() * autoAimOffset.z;
}

void TargetManager::OnCreate()
{
    RegisterInstance(*this);
    chatacterLayerNumber = LayerTable::Project().NameToLayer("Character");
}

// The aiming loop and the stored switch are taken up only with both a crosshair image and a home
// for it. Without either, the switch is turned off in memory only, and the player's stored choice
// stays as it was.
void TargetManager::OnStart()
{
    if (const PlayerManager* players = PlayerManager::Instance())
        player = players->Player();
    castResult = CastResult{};
    if (!Camera.Get())
        if (CameraManager* cameras =
                FindInstance<CameraManager>({InstanceKind::FoundInScene, MissingInstance::Null}))
            Camera = cameras->GetCamera();
    if (!CrosshairImage.Get())
        Log::Warning("Crosshair Image is not set!");
    if (CrosshairImage.Get() && CrosshairStart.Get())
    {
        crosshairImagePosition = HomePosition();
        ropeAimPosition = crosshairImagePosition; // not gliding in from the screen's corner
        InvokeRepeating("UpdateAutoAimTarget", 0.0f, aimingUpdateRate);
        LoadAutoAim();
    }
    else
        UseAutoAim = false;
}

void TargetManager::OnUpdate()
{
    // Each frame covers a share of the distance left, so the glide slows as it nears: at a speed
    // of 1 and a frame of 0.02 s it moves 2% of the way. The goal is the one set in the previous
    // frame, since it is renewed further down.
    ropeAimPosition =
        Vector3::Lerp(ropeAimPosition, crosshairImagePosition, autoAimPositioningSpeed * Time::DeltaTime());
    UIImage* image = CrosshairImage.Get();
    // With the switch off the image is not moved here; PutCrosshairHome has already set it at its
    // home.
    if (UseAutoAim)
        PlaceCrosshair(ropeAimPosition);
    if (image)
        image->SetEnabled(!HideCrosshair);
    // A hidden crosshair keeps its last goal, and the glide above still runs toward it.
    if (HideCrosshair)
        return;
    const Transform* target = AutoAimTarget.Get();
    const ::Camera* view = GetCamera();
    if (target && view && MoveCrosshair)
    {
        // The goal is flattened to z 0 like the home position, so that a glide between the two
        // stays in the plane of the screen.
        crosshairImagePosition = view->WorldToScreenPoint(target->GetPosition() + TargetLocalOffset());
        crosshairImagePosition.z = 0.0f;
    }
    else
        crosshairImagePosition = HomePosition();
    if (image)
        image->SetColor(target && ColorCrosshair && UseAutoAim ? Color::Red : CrosshairColor);
}

// The old target is dropped first, so every early return below leaves none. The probe goes through
// the crosshair's fixed home and not its gliding place; otherwise a found target would pull the
// next probe after itself.
void TargetManager::UpdateAutoAimTarget()
{
    AutoAimTarget = nullptr;
    const ::Camera* view = GetCamera();
    if (!IsActiveAndEnabled() || !view)
        return;
    const Ray ray = view->ScreenPointToRay(HomePosition());
    RaycastHit hit;
    if (!Physics::Raycast(ray.origin, ray.direction, hit, MaxDistanceForAim,
                          LayerTable::Project().NamedMask(AimingLayerMask), false))
        return;
    // A limb's collider belongs to the body that carries the entity.
    GameObject& body = hit.rigidbody ? hit.rigidbody->GetGameObject() : *hit.GetGameObject();
    HitEntity* entity = body.GetComponent<HitEntity>();
    // Before the view has come round behind him the ray may cross the player: never his own target.
    if (entity && entity == player.Get())
        return;
    if (entity && !entity->IsDead())
    {
        AutoAimTarget = &entity->GetTransform();
        // Turned into the target's axes here, as TargetLocalOffset turns it back with whatever
        // rotation the target has by then.
        autoAimOffset = entity->GetTransform().InverseTransformDirection(entity->NPCShootVectorOffset());
        return;
    }
    if (hit.GetGameObject()->GetComponent<VehicleStatus>())
        AutoAimTarget = hit.GetTransform();
}

// A stored value of the wrong kind is logged and replaced by true in memory; it is not written
// back here. The toggle is updated on both paths, so it agrees with the switch in use.
void TargetManager::LoadAutoAim()
{
    try
    {
        UseAutoAim = BaseProfile::ResolveValue<bool>(AutoAimKey, true);
    }
    catch (const BaseProfile::StoredKindError& error)
    {
        Log::Error("TargetManager: the stored \"", AutoAimKey, "\" is no switch (", error.what(),
                   "); auto-aim stays on");
        UseAutoAim = true;
    }
    ShowAutoAim();
}

void TargetManager::SaveAutoAim() const
{
    BaseProfile::StoreValue(UseAutoAim, AutoAimKey);
}

// The flip comes first because the toggle and the store both read the new value. The crosshair has
// to be sent home as well: once the switch is off OnUpdate no longer moves the image, which would
// stay wherever the glide had left it.
void TargetManager::ChangeAutoAim()
{
    UseAutoAim = !UseAutoAim;
    ShowAutoAim();
    PutCrosshairHome();
    SaveAutoAim();
}

void TargetManager::OnScreenSizeChanged()
{
    PutCrosshairHome();
}

// Both ends of the glide are set together. With only the goal moved, the next OnUpdate would place
// the crosshair back near its old spot and glide from there.
void TargetManager::PutCrosshairHome()
{
    crosshairImagePosition = HomePosition();
    ropeAimPosition = crosshairImagePosition;
    PlaceCrosshair(crosshairImagePosition);
}

void TargetManager::ShowAutoAim() const
{
    // Without notifying: the toggle's listener flips the switch, and would flip it straight back.
    if (Toggle* toggle = AutoAimToggle.Get())
        toggle->SetIsOnWithoutNotify(UseAutoAim);
}

void TargetManager::PlaceCrosshair(const Vector3& screen) const
{
    if (UIImage* image = CrosshairImage.Get())
        image->GetGameObject().GetComponent<RectTransform>()->SetScreenPosition(Vector2(screen.x, screen.y));
}

// Without a home the centre of the screen serves: (640, 360) on a screen of 1280 by 720.
Vector3 TargetManager::HomePosition() const
{
    if (RectTransform* home = CrosshairStart.Get())
    {
        const Vector2 screen = home->GetScreenPosition();
        return Vector3(screen.x, screen.y, 0.0f);
    }
    return Vector3(Screen::Width() * 0.5f, Screen::Height() * 0.5f, 0.0f);
}

// Takes back the registration made in OnCreate, so that Instance does not go on handing out a
// destroyed manager.
void TargetManager::OnDestroy()
{
    SingleInstance<TargetManager>::Unregister(*this);
}

::Camera* TargetManager::GetCamera() const
{
    if (::Camera* own = Camera.Get())
        return own;
    CameraManager* cameras = FindInstance<CameraManager>({InstanceKind::FoundInScene, MissingInstance::Null});
    return cameras ? cameras->GetCamera() : nullptr;
}

float TargetManager::FarClip() const
{
    const ::Camera* view = GetCamera();
    return view ? view->GetFarClipPlane() : DefaultFarClip;
}

Vector3 TargetManager::CurrCrosshairPosition() const
{
    if (UIImage* image = CrosshairImage.Get())
        if (RectTransform* rect = image->GetGameObject().GetComponent<RectTransform>())
        {
            const Vector2 screen = rect->GetScreenPosition();
            return Vector3(screen.x, screen.y, 0.0f);
        }
    return HomePosition();
}

// Without a camera the ray starts at this object and follows its forward axis, so callers get a
// ray in either case.
Ray TargetManager::GetCameraScreenPointToRay() const
{
    if (const ::Camera* view = GetCamera())
        return view->ScreenPointToRay(HomePosition());
    return Ray(GetTransform().GetPosition(), GetTransform().GetForward());
}

// Works in two casts. The first runs from the camera and finds the point under the crosshair; the
// second runs from the gun toward that point and decides what is hit. Something between the gun
// and the aim point can therefore stop a shot although the camera sees past it.
const CastResult& TargetManager::ShootFromCamera(HitEntity* owner, const Vector3& scatterVector,
                                                 Vector3& shotDirVector, float maxShotDistance,
                                                 RangedWeapon* customWeapon, bool humanoidShoot)
{
    const float farClip = FarClip();
    // Written as a negation so that a NaN distance takes the far clip too, along with zero and
    // negative ones.
    if (!(maxShotDistance > 0))
        maxShotDistance = farClip;
    RangedWeapon* weapon = customWeapon;
    if (!weapon)
        if (const PlayerManager* players = PlayerManager::Instance())
            if (const WeaponController* weapons = players->WeaponController.Get())
                weapon = dynamic_cast<RangedWeapon*>(weapons->CurrentWeapon.Get());

    // Through the crosshair where it stands, so a shot follows the auto-aim's glide.
    const ::Camera* view = GetCamera();
    const Ray aimRay = view ? view->ScreenPointToRay(CurrCrosshairPosition()) : GetCameraScreenPointToRay();
    RaycastHit aimHit;
    const std::uint32_t mask = LayerTable::Project().NamedMask(ShootingLayerMask);
    // When the camera ray meets nothing, the far end of it is the aim point, so the gun's line
    // still closes on the crosshair's line at long range.
    const Vector3 aimPoint = Physics::Raycast(aimRay.origin, aimRay.direction, aimHit, farClip, mask, false)
                                 ? aimHit.point
                                 : aimRay.GetPoint(farClip);

    const Transform* muzzle = weapon ? weapon->Muzzle.Get() : nullptr;
    Vector3 origin = muzzle ? muzzle->GetPosition() : aimRay.origin;
    if (humanoidShoot && muzzle && owner)
    {
        // The shot leaves at the body's gun height above the muzzle's side offset, so the animated
        // arm's sway never tilts it.
        const Transform& body = owner->GetTransform();
        // Only the side offset of the muzzle is kept; height comes from the hold position and
        // depth becomes zero. With a hold height of 1, a muzzle at (0.3, 1.4, 0.6) in the body's
        // axes shoots from (0.3, 1, 0).
        const Vector3 local = body.InverseTransformPoint(origin);
        origin = body.TransformPoint(Vector3(local.x, HumanoidWeaponHoldPosition.y, 0.0f));
    }
    Vector3 direction = (aimPoint - origin).Normalized();
    // A negative dot product means the aim point lies more than 90 degrees off the barrel, as when
    // the camera ray meets something between the camera and the gun.
    if (muzzle && !weapon->IgnoreMuzzleDirection && Vector3::Dot(direction, muzzle->GetForward()) < 0)
        direction = aimRay.direction; // an aim point behind the gun: shoot where the camera looks
    // The scatter is added to a unit vector, so it acts as an angle and not as a distance: 0.05
    // across the direction turns the shot by about 3 degrees at any range.
    direction = direction + scatterVector;
    shotDirVector = direction;
    return CastWithRay(owner, Ray(origin, direction), maxShotDistance);
}

const CastResult& TargetManager::ShootFromCamera(HitEntity* owner, const Vector3& scatterVector,
                                                 RangedWeapon* customWeapon)
{
    // The caller of this overload gets no direction back, so it goes into a local. Without a
    // weapon the distance of 0 stands for the far clip.
    Vector3 direction;
    return ShootFromCamera(owner, scatterVector, direction,
                           customWeapon ? customWeapon->AttackDistance : 0.0f, customWeapon, false);
}

const CastResult& TargetManager::ShootAt(HitEntity* owner, const Vector3& direction, float maxShootDistance)
{
    const Vector3 from = owner ? owner->GetTransform().GetPosition() + HumanoidWeaponHoldPosition
                               : GetTransform().GetPosition();
    return CastWithRay(owner, Ray(from, direction), maxShootDistance);
}

const CastResult& TargetManager::ShootFromAt(HitEntity* owner, const Vector3& fromPos,
                                             const Vector3& direction, float maxShootDistance)
{
    return CastWithRay(owner, Ray(fromPos, direction), maxShootDistance);
}

// Fills the result in stages and returns as soon as the outcome is settled, so each early return
// leaves a complete report of what is known by then. The order matters: scenery and the owner are
// settled first, then the dead, then friends, and only an enemy vehicle goes on to the second
// cast.
const CastResult& TargetManager::CastWithRay(HitEntity* owner, const Ray& ray, float maxDistance)
{
    if (!(maxDistance > 0))
        maxDistance = FarClip();
    // The result starts out as a miss at full reach, which wipes the previous shot and gives a
    // position at the ray's end even when nothing is met.
    castResult = CastResult{};
    castResult.HitVector = ray.direction;
    castResult.RayLength = maxDistance;
    castResult.HitPosition = ray.GetPoint(maxDistance);

    const LayerTable& layers = LayerTable::Project();
    const std::uint32_t mask = layers.NamedMask(ShootingLayerMask);
    RaycastHit hit;
    bool met = Physics::Raycast(ray.origin, ray.direction, hit, maxDistance, mask, false);
    // Shots pass every trigger but a power shield's bubble and a seat, whichever comes first.
    if (PowerShield::StopsShot(ray, met ? hit.distance : maxDistance, mask, owner, hit))
        met = true;
    if (DriverStatus::MeetsShot(ray, met ? hit.distance : maxDistance, mask, owner, hit))
        met = true;
    if (!met)
        return castResult;
    castResult.TargetObject = hit.GetGameObject();
    castResult.TargetType = TargetType::Default;
    castResult.HitPosition = hit.point;
    castResult.RayLength = Vector3::Distance(ray.origin, hit.point);

    HitEntity* entity = hit.GetGameObject()->GetComponent<HitEntity>();
    if (entity && entity == owner)
        return castResult;
    castResult.HitEntity = entity;
    // A corpse is still reported as the entity, but its type stays Default.
    if (!entity || entity->IsDead())
        return castResult;
    const Faction ownerFaction = owner ? owner->Faction : Faction::NoneFaction;
    // Neutral is the starting value, so without a FactionsManager the shot passes the friend check
    // below and counts as hostile.
    Relations relation = Relations::Neutral;
    if (FactionsManager::Exists())
        relation = FactionsManager::Instance().GetRelations(ownerFaction, entity->Faction);
    else
        Log::Error("TargetManager: no FactionsManager to tell friend from foe; the shot counts as hostile");
    if (relation == Relations::Friendly)
        return castResult;
    castResult.TargetType = TargetType::Enemy;
    if (!dynamic_cast<VehicleStatus*>(entity))
        return castResult;
    // Through the car's skin to whoever sits in it or stands close behind it.
    const std::uint32_t people = layers.GetMask({"Character"});
    RaycastHit pierce;
    bool reached = Physics::Raycast(hit.point, ray.direction, pierce, VehiclePierceRange, people, false);
    if (DriverStatus::MeetsShot(Ray(hit.point, ray.direction), reached ? pierce.distance : VehiclePierceRange,
                                people, owner, pierce))
        reached = true;
    // Only the entity and the hit position move on to the person. The object, the ray length and
    // the enemy type remain those of the vehicle's hit.
    if (reached)
        if (HitEntity* inside = pierce.GetGameObject()->GetComponent<HitEntity>())
        {
            castResult.HitEntity = inside;
            castResult.HitPosition = pierce.point;
        }
    return castResult;
}
