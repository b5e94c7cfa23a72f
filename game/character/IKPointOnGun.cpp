/*
 * While enabled, copies this object's pose to the hand target of the scene's IK handler on each
 * update, so the hand follows the gun. Enabling looks up the handler, switches its IK on and
 * remembers its two targets; disabling switches the IK off again.
 */
#include "game/character/IKPointOnGun.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/character/ShootinIKHandler.h"

static const bool ikPointOnGunType = ComponentTypes::Register<IKPointOnGun>("IKPointOnGun");

void IKPointOnGun::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("LeftHandHintOnWeapon", LeftHandHintOnWeapon);
}

void IKPointOnGun::OnEnable()
{
    IKHandler = Runtime::Current().FindObjectOfType<ShootinIKHandler>();
    ShootinIKHandler* handler = IKHandler.Get();
    if (!handler)
        return;
    handler->DoIKAnimation = true;
    LeftHandTargetOnPlayer = handler->leftIKHandTarget;
    LeftHandHintOnPlayer = handler->leftIKHandHint;
}

void IKPointOnGun::OnDisable()
{
    if (ShootinIKHandler* handler = IKHandler.Get())
        handler->DoIKAnimation = false;
}

void IKPointOnGun::OnUpdate()
{
    // Position and rotation are both copied, so the grip's orientation turns the hand too.
    if (Transform* target = LeftHandTargetOnPlayer.Get())
        target->SetPositionAndRotation(GetTransform().GetPosition(), GetTransform().GetRotation());
    const Transform* weaponHint = LeftHandHintOnWeapon.Get();
    // The hint gives only a position, and is left alone when either side lacks one.
    if (Transform* hint = LeftHandHintOnPlayer.Get(); hint && weaponHint)
        hint->SetPosition(weaponHint->GetPosition());
}
