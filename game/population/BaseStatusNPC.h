#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/character/HitEntity.h"
#include "game/core/IInitable.h"
#include "game/core/SlowUpdateProc.h"

class BaseNPC;
struct Collision;

// An NPC's hurtable part. A hit alarms the neighbourhood first; hard contacts and being flung turn
// into damage and falls; a death drops a pickup and sends the NPC back to its pool.
class BaseStatusNPC : public HitEntity, public IInitable
{
public:
    static constexpr float AlarmShoutRange = 20.0f; // m
    static constexpr float OnBackCollisionRelativeForceCouter = 2.0f;
    static constexpr float OnBigDynamicCollisionForceCounter = 3.0f;
    static constexpr float OnCollisionKnockingTreshold = 10.0f;
    static constexpr float OnCollisionDamageCounter = 1.0f;
    static constexpr float MinVelocityToFall = 8.0f; // m/s of flat speed that means it was flung
    static constexpr float CheckSpeedTime = 2.0f;    // s after enabling before a fast flight means a fall
    static constexpr float MinPlayerHealthProcentForHealthPack = 0.25f;

    bool isTransformer = false; // a transforming robot: leaves energy in a transformers game

    void Reflect(FieldVisitor& visitor) override;

    // Once per use from the pool. The NPC's root brings its status up before its controller, which
    // listens for the status's death while coming up; the pool's own call then finds it up already.
    void Init() final;
    void DeInit() final;
    bool IsUp() const { return up; }
    virtual void OnStatusAlarm(HitEntity* disturber);
    // A knock of the contact given, or a fall of its own when null.
    virtual void OnCollisionSpecific(const Collision* collision);
    virtual void DropPickup();

    void OnHit(DamageType damageType, HitEntity* owner, float damage, const Vector3& hitPos,
               const Vector3& hitVector, float defenceReduction = 0.0f) override;
    void OnDie() override;

    BaseNPC* GetBaseNPC() const; // the root on the same object

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnFixedUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;

    // Alive again, full health, registered: coming up drops whoever listened to the last death.
    virtual void InitStatus();
    virtual void DeInitStatus();

    // The base death: dead, the drop, back to the pool.
    void DieAndReturn();

private:
    void SpeedCheck();

    static int bigDynamicLayerNumber; // resolved once by the first status made

    Ref<BaseNPC> baseNpc;
    SlowUpdateProc slowUpdateProc{[this] { SpeedCheck(); }, 1.0f};
    Vector3 lastPosition;
    float checkSpeedTimer = 0.0f;
    bool up = false; // between Init and DeInit
};
