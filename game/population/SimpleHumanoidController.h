#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/population/BaseControllerNPC.h"

class DummyNPCSensor;
class HitEntity;

// The quiet walker's controller: it turns its NPC smoothly toward a point and lets the walk's root
// motion carry it there, standing while something is in front of it. A hit turns the NPC smart,
// going for whoever hit it.
class SimpleHumanoidController : public BaseControllerNPC
{
public:
    bool DebugLog_SimpleHumanoidController = false;
    float StoppingDistance = 1.0f; // metres from the point at which the NPC has arrived
    float RotateSpeed = 1.0f;
    Ref<DummyNPCSensor> ObstacleSensor;
    Vector3 MovePoint; // where the NPC walks to

    void Reflect(FieldVisitor& visitor) override;

    void Init(BaseNPC& controlledNPC) override;
    void DeInit() override;

    void SetMovePoint(const Vector3& newPoint) { MovePoint = newPoint; }
    void MoveToPoint(const Vector3& point);
    void StayOnPosition();
    // Turns fast when nearly facing the point and slowly when facing away.
    void LerpLookToPoint(const Vector3& point);
    void BecomeSmartOnHit(HitEntity* disturber);
    bool IsMoving() const { return isMoving; }

protected:
    void OnUpdate() override;

private:
    void SetWalk(bool walk);

    static const int WalkBoolHash;
    bool isMoving = false;
};
