#pragma once

#include "engine/core/Component.h"

// Demo only: an unseen gunman a few metres ahead of the hero who fires at his chest every second and
// hurts the first hit entity his shot meets: the shield's bubble while it is on, else the hero.
class ShieldDemoShooter : public Component
{
public:
    float Distance = 10.0f;   // m ahead of the hero
    float Period = 1.0f;      // s between shots
    float Damage = 10.0f;     // a bullet's
    float ChestHeight = 1.3f; // m above his feet

    void Reflect(FieldVisitor& visitor) override;
    void ListMethods(MethodList& methods) override;

protected:
    void OnStart() override;

private:
    void Shoot();
};
