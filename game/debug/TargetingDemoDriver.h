#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

class Transform;

// Shows the aim with no one at the controls: turns the hero toward each target in turn, the camera
// behind him, lets the crosshair settle there, fires once and goes on to the next, round and round.
class TargetingDemoDriver : public Component
{
public:
    void Reflect(FieldVisitor& visitor) override;

    Ref<Transform> Hero;
    std::vector<Ref<Transform>> Targets;
    float TurnSpeed = 90.0f; // degrees a second
    float SettleTime = 2.0f; // s facing a target before the shot
    float FireHold = 0.15f;  // s the fire button is held: one shot at the pistol's rate

    int CurrentTarget() const { return current; }
    int ShotsFired() const { return shots; }

protected:
    void OnUpdate() override;

private:
    // True once the hero faces the target.
    bool TurnToward(const Transform& target);

    int current = 0;
    int shots = 0;
    float facingTime = 0.0f;
    bool firing = false;
};
