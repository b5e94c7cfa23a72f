#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class ShootinIKHandler;
class Transform;

// A two-handed gun's left-hand grip: while the gun is out, the hero's left hand follows this point
// (and his elbow the gun's hint point, when it has one).
class IKPointOnGun : public Component
{
public:
    Ref<Transform> LeftHandHintOnWeapon; // optional

    void Reflect(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    Ref<ShootinIKHandler> IKHandler;
    Ref<Transform> LeftHandTargetOnPlayer;
    Ref<Transform> LeftHandHintOnPlayer;
};
