#include "game/character/TargetManager.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"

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
