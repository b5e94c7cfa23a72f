#include "game/character/TargetManager.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/LayerTable.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/camera/CameraManager.h"
#include "game/character/FactionsManager.h"
#include "game/character/HitEntity.h"
#include "game/character/PlayerManager.h"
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
}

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
}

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
    if (RectTransform* home = CrosshairStart.Get())
    {
        const Vector2 screen = home->GetScreenPosition();
        return Vector3(screen.x, screen.y, 0.0f);
    }
    return Vector3(Screen::Width() * 0.5f, Screen::Height() * 0.5f, 0.0f);
}

Ray TargetManager::GetCameraScreenPointToRay() const
{
    if (const ::Camera* view = GetCamera())
        return view->ScreenPointToRay(CurrCrosshairPosition());
    return Ray(GetTransform().GetPosition(), GetTransform().GetForward());
}

const CastResult& TargetManager::ShootFromCamera(HitEntity* owner, const Vector3& scatterVector,
                                                 Vector3& shotDirVector, float maxShotDistance,
                                                 RangedWeapon* customWeapon, bool humanoidShoot)
{
    const float farClip = FarClip();
    if (!(maxShotDistance > 0))
        maxShotDistance = farClip;
    RangedWeapon* weapon = customWeapon;
    if (!weapon)
        if (const PlayerManager* players = PlayerManager::Instance())
            if (const WeaponController* weapons = players->WeaponController.Get())
                weapon = dynamic_cast<RangedWeapon*>(weapons->CurrentWeapon.Get());

    const Ray aimRay = GetCameraScreenPointToRay();
    RaycastHit aimHit;
    const std::uint32_t mask = LayerTable::Project().NamedMask(ShootingLayerMask);
    const Vector3 aimPoint = Physics::Raycast(aimRay.origin, aimRay.direction, aimHit, farClip, mask)
                                 ? aimHit.point
                                 : aimRay.GetPoint(farClip);

    const Transform* muzzle = weapon ? weapon->Muzzle.Get() : nullptr;
    Vector3 origin = muzzle ? muzzle->GetPosition() : aimRay.origin;
    if (humanoidShoot && muzzle && owner)
    {
        // The shot leaves at the body's gun height above the muzzle's side offset, so the animated
        // arm's sway never tilts it.
        const Transform& body = owner->GetTransform();
        const Vector3 local = body.InverseTransformPoint(origin);
        origin = body.TransformPoint(Vector3(local.x, HumanoidWeaponHoldPosition.y, 0.0f));
    }
    Vector3 direction = (aimPoint - origin).Normalized();
    if (muzzle && !weapon->IgnoreMuzzleDirection && Vector3::Dot(direction, muzzle->GetForward()) < 0)
        direction = aimRay.direction; // an aim point behind the gun: shoot where the camera looks
    direction = direction + scatterVector;
    shotDirVector = direction;
    return CastWithRay(owner, Ray(origin, direction), maxShotDistance);
}

const CastResult& TargetManager::ShootFromCamera(HitEntity* owner, const Vector3& scatterVector,
                                                 RangedWeapon* customWeapon)
{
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

const CastResult& TargetManager::CastWithRay(HitEntity* owner, const Ray& ray, float maxDistance)
{
    if (!(maxDistance > 0))
        maxDistance = FarClip();
    castResult = CastResult{};
    castResult.HitVector = ray.direction;
    castResult.RayLength = maxDistance;
    castResult.HitPosition = ray.GetPoint(maxDistance);

    const LayerTable& layers = LayerTable::Project();
    RaycastHit hit;
    if (!Physics::Raycast(ray.origin, ray.direction, hit, maxDistance, layers.NamedMask(ShootingLayerMask)))
        return castResult;
    castResult.TargetObject = hit.GetGameObject();
    castResult.TargetType = TargetType::Default;
    castResult.HitPosition = hit.point;
    castResult.RayLength = Vector3::Distance(ray.origin, hit.point);

    HitEntity* entity = hit.GetGameObject()->GetComponent<HitEntity>();
    if (entity && entity == owner)
        return castResult;
    castResult.HitEntity = entity;
    if (!entity || entity->IsDead())
        return castResult;
    const Faction ownerFaction = owner ? owner->Faction : Faction::NoneFaction;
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
    RaycastHit pierce;
    if (Physics::Raycast(hit.point, ray.direction, pierce, VehiclePierceRange, layers.GetMask({"Character"})))
        if (HitEntity* inside = pierce.GetGameObject()->GetComponent<HitEntity>())
        {
            castResult.HitEntity = inside;
            castResult.HitPosition = pierce.point;
        }
    return castResult;
}
