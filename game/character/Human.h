#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/character/AttackState.h"
#include "game/character/HitEntity.h"
#include "game/core/SlowUpdateProc.h"
#include "game/weapons/RangedWeaponType.h"
#include "game/weapons/WeaponArchetype.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class AnimationController;
class AudioSource;
struct Collision;
class ParticleSystem;
class RagdollDrowning;
class Rigidbody;
class Transform;
class Transformer;
class WeaponController;

// The damageable humanoid body: a hit entity with an animated model, a weapon controller and an
// animation driver. It swaps itself for a physics ragdoll when knocked down or killed, turns hard
// contacts and being flung into knock-downs, plays footsteps and swim splashes, and keeps the attack
// record the animation driver reads each step.
class Human : public HitEntity
{
public:
    static constexpr float OnBackCollisionRelativeForceCouter = 2.0f;
    static constexpr float OnBigDynamicCollisionForceCounter = 3.0f;
    static constexpr float VelocityReduction = 5.0f;
    static constexpr float VelocityTreshold = 35.0f;
    static constexpr float AlarmShoutRange = 20.0f;
    static constexpr float MinVelocityToFall = 22.0f; // m/s flat speed that means the body was flung
    static constexpr float CheckSpeedTime = 2.0f;     // s after enabling before the speed check starts
    static constexpr float MinPlayerHealthToHealthPack = 50.0f;

    Ref<GameObject> specificRagdoll; // the pooled ragdoll template the last damage kind chose
    bool Remote = false;
    std::vector<std::string> footsteps; // clip names, played in turn
    bool IsSwiming = false;
    bool IsDrowning = false;
    bool CanBeInWater = false;
    std::vector<std::string> SwimSplashes;
    float SwimOffset = -1.6f; // m below the water surface while swimming
    float SwimLerpMult = 5.0f;
    float DamagePerDrow = 10.0f; // per second
    Ref<ParticleSystem> WaterEffect;
    Ref<GameObject> Ragdoll;         // the body's ragdoll template
    Ref<GameObject> RagdollWakeUper; // template of the wake-up attached to a ragdoll that may stand
    float DestroyTime = 0.0f;        // s a ragdoll that cannot stand stays; 0: it stays
    int LayerNumber = 12;            // every ragdoll part's layer
    Ref<GameObject> rootModel;       // the animated model
    bool IsTransformer = false;
    Ref<::Transformer> Transformer; // a robot model's fold into a car; none for other bodies
    float OnCollisionKnockingTreshold = 10.0f;

    void Reflect(FieldVisitor& visitor) override;

    virtual void Init();
    virtual void DeInit();
    virtual Rigidbody* MainRigidbody();
    virtual void Footsteps();
    virtual void Swim();
    virtual void OnDieSpecific();
    virtual void ReplaceOnRagdoll(bool canWakeUp, bool isDrowning);
    virtual void ReplaceOnRagdoll(bool canWakeUp, const Vector3& forceVector, bool isDrowning);
    virtual void ReplaceOnRagdoll(bool canWakeUp, GameObject*& initRagdoll, bool isDrowning);
    virtual void OnCollisionSpecific(const Collision& collision);
    virtual void VelocityCheck();

    void Initialization(bool setUpHealth) override;
    void Drowning(float waterHight, float drowningDamageMult) override;
    void OnHit(DamageType damageType, HitEntity* owner, float damage, const Vector3& hitPos,
               const Vector3& hitVector, float defenceReduction = 0.0f) override;
    void OnDie() override;

    void SetRootModel(GameObject* model) { rootModel = model; }
    AnimationController* GetAnimationController() const;
    ::WeaponController* GetWeaponController() const;

    // Counted immunities: each caller that sets one releases it once.
    bool RDCollInvul() const { return rdCollInvulCount > 0; }
    void SetRDCollInvul(bool value);
    bool RDExpInvul() const { return rdExpInvulCount > 0; }
    void SetRDExpInvul(bool value);
    bool RDFullInvul() const { return RDCollInvul() && RDExpInvul(); }
    int RDCollInvulHolds() const { return rdCollInvulCount; }
    int RDExpInvulHolds() const { return rdExpInvulCount; }
    void SetRDFullInvul(bool value);

    // Hand-offs to the weapon controller.
    WeaponArchetype GetWeaponType() const;
    ::RangedWeaponType GetRangedWeaponType() const;
    bool CheckWeaponAmmoExist() const;
    void Aim(bool status);
    void Attack();
    void Attack(HitEntity* target);
    void Attack(const Vector3& direction);
    // The attack record for this step, refreshed from the weapon in hand.
    ::AttackState& UpdateAttackState(bool attack);
    ::AttackState& GetAttackState() { return attackState; }

    Transform* GetHips();
    Transform* GetMetarig();
    static Transform* GetHipsTransform(GameObject& model);
    Transform* GetRagdollHips() const;
    GameObject* GetCurrentRagdoll() const { return currentRagdoll.Get(); }
    void ClearCurrentRagdoll();
    float GetDestroyRagdollTime() const { return DestroyRagdollTime; }
    void SetDestroyRagdollTime(float time) { DestroyRagdollTime = time; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnFixedUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;

    void SlowUpdate();
    bool IsPlayerBody() const;
    AudioSource* GetAudioSource() const;
    // The speed check's next sample measures from here, not from where the body stood when the
    // check last ran.
    void RememberPosition();

    static int CharacterLayer;
    static int BigDynamicLayer;

    Ref<GameObject> currentRagdoll;
    Ref<AnimationController> animController;
    Ref<::WeaponController> weaponController;

private:
    // The ragdoll to swap in; one from a pool comes posed (pose ran before it woke), which posed says.
    GameObject* TakeRagdoll(const std::function<void(GameObject&)>& pose, bool& posed);
    void ArmWakeUper(GameObject& ragdoll);
    void FollowRagdollWithCamera(GameObject& ragdoll, bool canWakeUp);
    void PlayOnce(const std::vector<std::string>& clips, int index);

    Ref<AudioSource> audioSource;
    Ref<RagdollDrowning> ragdollDrowning;
    Ref<Rigidbody> mainRigidbody;
    Ref<Transform> metarig;
    Ref<Transform> hips;
    bool ragdollFromPool = false; // the current ragdoll came from specificRagdoll's pool
    float DestroyRagdollTime = 0.0f;
    int rdCollInvulCount = 0;
    int rdExpInvulCount = 0;
    float timeToClipEnd = 0.0f;
    int footstepIndex = 0;
    int SplashIndex = 0;
    std::unique_ptr<SlowUpdateProc> slowUpdateProc;
    Vector3 lastPosition;
    Vector3 velocityDamage;
    float checkSpeedTimer = 0.0f;
    ::AttackState attackState;
};
