/*
 * Runs the body's life from set-up through damage to ragdoll. Fixed steps drive a once-a-second
 * speed check, refresh the in-water flag and expire old ragdolls; hard collisions, being flung and
 * death all end in the ReplaceOnRagdoll overload that hands back the ragdoll it made. That
 * overload takes a ragdoll, poses it like the model, switches the body's object off and records
 * the ragdoll in currentRagdoll, which stays set until ClearCurrentRagdoll gives it back or hides
 * it. The weapon, footstep and swimming methods stand apart from this and read the weapon
 * controller and the animation driver's surface sensor, doing nothing or returning a default when
 * these are absent.
 */
#include "game/character/Human.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collision.h"
#include "engine/physics/LayerTable.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/camera/CameraManager.h"
#include "game/character/AnimationController.h"
#include "game/character/Player.h"
#include "game/character/PlayerDieManager.h"
#include "game/character/PlayerManager.h"
#include "game/character/RagdollPose.h"
#include "game/character/SurfaceSensor.h"
#include "game/character/Transformer.h"
#include "game/core/PoolManager.h"
#include "game/population/EntityManager.h"
#include "game/population/RagdollDrowning.h"
#include "game/population/RagdollWakeUper.h"
#include "game/weapons/MeleeWeapon.h"
#include "game/weapons/RangedWeapon.h"
#include "game/weapons/WeaponController.h"

static const bool humanType = ComponentTypes::Register<Human>("Human");

// Shared by every body: -1 means not looked up yet, and OnCreate fills both in from the project's
// layer table.
int Human::CharacterLayer = -1;
int Human::BigDynamicLayer = -1;

namespace
{
constexpr float SlowUpdatePeriod = 1.0f; // s between speed checks
constexpr float BackHitDot = 0.2f;       // forward · hit direction above this: hit from behind
constexpr float QuietPace = 0.6f;        // a pace at or below this is a walk: steps come four times slower
constexpr float WalkPaceScale = 0.25f;
// Compared after the walk scaling, so a very slow walk makes no sound at all.
constexpr float SilentPace = 0.1f;
constexpr int WakeUperPoolSize = 2;
// Relative to the root of a model or ragdoll; both must keep this bone layout for the hips to be
// found.
constexpr const char* HipsPath = "metarig/hips";

// The object pools; a scene without them is logged and given none.
PoolManager* Pools()
{
    return FindInstance<PoolManager>({InstanceKind::Registered, MissingInstance::LogAndNull});
}

// The counted immunity flags: a release never takes the count below zero.
void Count(int& count, bool value)
{
    // Overlapping holders add up: true, true, false gives 1, 2, 1, so the body stays immune until
    // the second release. A stray false at 0 gives max(0, -1) = 0 and cannot cancel a later hold.
    count = value ? count + 1 : Mathf::Max(0, count - 1);
}
} // namespace

// The base's fields are visited first. Running state such as the immunity counts, timers and the
// current ragdoll is not visited.
void Human::Reflect(FieldVisitor& visitor)
{
    HitEntity::Reflect(visitor);
    visitor.Field("Remote", Remote);
    visitor.Field("footsteps", footsteps);
    visitor.Field("CanBeInWater", CanBeInWater);
    visitor.Field("SwimSplashes", SwimSplashes);
    visitor.Field("SwimOffset", SwimOffset);
    visitor.Field("SwimLerpMult", SwimLerpMult);
    visitor.Field("DamagePerDrow", DamagePerDrow);
    visitor.Field("WaterEffect", WaterEffect);
    visitor.Field("Ragdoll", Ragdoll);
    visitor.Field("RagdollWakeUper", RagdollWakeUper);
    visitor.Field("DestroyTime", DestroyTime);
    visitor.Field("LayerNumber", LayerNumber);
    visitor.Field("rootModel", rootModel);
    visitor.Field("IsTransformer", IsTransformer);
    visitor.Field("Transformer", Transformer);
    visitor.Field("OnCollisionKnockingTreshold", OnCollisionKnockingTreshold);
}

void Human::OnCreate()
{
    HitEntity::OnCreate();
    // The callback captures this; the body owns the proc, so the two go together. It must exist
    // before the first fixed step, which uses it without a check.
    slowUpdateProc = std::make_unique<SlowUpdateProc>([this] { SlowUpdate(); }, SlowUpdatePeriod);
    lastPosition = GetTransform().GetPosition();
    if (CharacterLayer == -1)
        CharacterLayer = LayerTable::Project().NameToLayer("Character");
    if (BigDynamicLayer == -1)
        BigDynamicLayer = LayerTable::Project().NameToLayer("BigDynamic");
    // Made ahead where the scene has pools; a knock-down without them says so when it happens.
    if (GameObject* wakeUper = RagdollWakeUper.Get())
        if (auto* pools = FindInstance<PoolManager>({InstanceKind::Registered, MissingInstance::Null}))
            pools->InitPoolingPrefab(*wakeUper, WakeUperPoolSize);
    Initialization(true);
}

void Human::OnEnable()
{
    // Sampling starts afresh on every enable. A body that was moved while switched off, as it is
    // during a knock-down, would otherwise seem to have covered that distance at speed and be
    // thrown down again.
    lastPosition = GetTransform().GetPosition();
    checkSpeedTimer = CheckSpeedTime;
    if (!animController.Get())
        animController = GetComponent<AnimationController>();
}

// Starts a life with fresh health. Handlers left on DiedEvent from an earlier life are dropped, so
// whoever wants to hear of this death must subscribe after Init, not before.
void Human::Init()
{
    Health->Setup();
    Dead = false;
    DiedEvent.Clear();
    EntityManager::Instance().Register(*this);
}

void Human::DeInit()
{
    ClearCurrentRagdoll();
}

Rigidbody* Human::MainRigidbody()
{
    // Looked up on first use and kept; while none is found, each call looks again and may return
    // null.
    if (!mainRigidbody.Get())
        mainRigidbody = GetComponent<Rigidbody>();
    return mainRigidbody.Get();
}

void Human::Initialization(bool setUpHealth)
{
    HitEntity::Initialization(setUpHealth);
    // A model set beforehand is kept. Otherwise the body's own animator is passed over in favour
    // of one further down; with several, the last in the list wins, since the loop does not stop
    // at the first.
    if (!rootModel.Get())
    {
        Animator* own = GetComponent<Animator>();
        for (Animator* animator : GetGameObject().GetComponentsInChildren<Animator>(true))
            if (animator != own)
                rootModel = &animator->GetGameObject();
        if (!rootModel.Get())
            rootModel = &GetGameObject(); // the body animates itself
    }
    animController = GetComponent<AnimationController>();
    weaponController = GetComponent<::WeaponController>();
    audioSource = GetComponent<AudioSource>();
    // Footsteps gives up without a source, so a body that lacks one is given one here.
    if (!audioSource.Get())
        audioSource = &GetGameObject().AddComponent<AudioSource>();
}

AnimationController* Human::GetAnimationController() const
{
    return animController.Get();
}

::WeaponController* Human::GetWeaponController() const
{
    return weaponController.Get();
}

void Human::SetRDCollInvul(bool value)
{
    Count(rdCollInvulCount, value);
}

void Human::SetRDExpInvul(bool value)
{
    Count(rdExpInvulCount, value);
}

void Human::SetRDFullInvul(bool value)
{
    // Moves both counts together, so a full hold mixes with single ones: a collision hold plus a
    // full hold gives 2 and 1, and releasing the full one leaves 1 and 0, still immune to
    // collisions.
    Count(rdCollInvulCount, value);
    Count(rdExpInvulCount, value);
}

void Human::OnFixedUpdate()
{
    slowUpdateProc->ProceedOnFixedUpdate();
    const AnimationController* driver = animController.Get();
    const SurfaceSensor* sensor = driver ? driver->surfaceSensor.Get() : nullptr;
    // Worked out anew each fixed step; the collision, footstep and death code read this flag
    // rather than the sensor. No driver or no sensor counts as dry.
    IsInWater = sensor && sensor->InWater();
    // Zero means no expiry is set. The time is put back to zero after clearing, so the removal
    // happens once for each expiry.
    if (DestroyRagdollTime > 0.0f && Time::CurrentTime() >= DestroyRagdollTime)
    {
        ClearCurrentRagdoll();
        DestroyRagdollTime = 0.0f;
    }
}

void Human::SlowUpdate()
{
    VelocityCheck();
}

// Measures flat speed between two samples; height is left out, so a straight fall does not count
// as being flung. With 25 m covered in 1 s the speed is 25, above 22, and the body goes down
// unless it is immune to collisions.
void Human::VelocityCheck()
{
    const Vector3 position = GetTransform().GetPosition();
    const Vector3 flatLast(lastPosition.x, 0.0f, lastPosition.z);
    const Vector3 flatNow(position.x, 0.0f, position.z);
    const float elapsed = slowUpdateProc->DeltaTime();
    // A sample with no time elapsed reads as standing still instead of dividing by zero.
    const float speed = elapsed > 0.0f ? Vector3::Distance(flatLast, flatNow) / elapsed : 0.0f;
    // Stored before the early return below, so the first judged sample covers one period and not
    // the whole grace time.
    lastPosition = position;
    // Grace time after enabling: with samples 1 s apart the timer goes 2, 1, 0, and the third
    // sample is the first one judged.
    if (checkSpeedTimer > 0.0f)
    {
        checkSpeedTimer -= elapsed;
        return;
    }
    if (speed > MinVelocityToFall && !RDCollInvul())
        ReplaceOnRagdoll(true, false); // flung: a ragdoll that can stand up again
}

AudioSource* Human::GetAudioSource() const
{
    return audioSource.Get();
}

void Human::RememberPosition()
{
    // Call after moving the body by script: a jump of 100 m would otherwise read as about 100 m/s
    // at the next sample and knock it down.
    lastPosition = GetTransform().GetPosition();
}

void Human::OnHit(DamageType damageType, HitEntity* owner, float damage, const Vector3& hitPos,
                  const Vector3& hitVector, float defenceReduction)
{
    HitEntity::OnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
    // Only a hit with an owner raises the alarm. Drowning and collisions pass null, so they hurt
    // without alerting anyone.
    if (owner)
        EntityManager::Instance().OverallAlarm(owner, this, GetTransform().GetPosition(), AlarmShoutRange);
}

void Human::Drowning(float, float drowningDamageMult)
{
    // Damage is a rate spread over frames: 10 per second with a multiplier of 1 and a 0.02 s step
    // takes 0.2 per call. It must therefore be called every step while the body is drowning.
    if (!Dead)
        OnHit(DamageType::Water, nullptr, DamagePerDrow * drowningDamageMult * Time::DeltaTime(),
              Vector3::Zero, Vector3::Zero, 0.0f);
}

bool Human::IsPlayerBody() const
{
    return dynamic_cast<const ::Player*>(this) != nullptr;
}

void Human::OnCollisionEnter(const Collision& collision)
{
    // Without a wake-up template the body cannot be knocked down by contacts, and they do not hurt
    // it either. The contact count is tested because the first contact is read next.
    if (!RagdollWakeUper.Get() || IsInWater || collision.GetContactCount() == 0)
        return;
    const ContactPoint& contact = collision.GetContact(0);
    float strength = Vector3::Dot(collision.relativeVelocity, contact.normal);
    // A big moving object hits three times as hard, except against the player. A closing speed of
    // 4 along the normal becomes 12 and passes the default threshold of 10, while the player's
    // stays at 4 and is ignored.
    if (collision.GetGameObject()->GetLayer() == BigDynamicLayer && !IsPlayerBody())
        strength *= OnBigDynamicCollisionForceCounter;
    // Relative velocity pointing the way the body faces means the blow came from behind, and it
    // counts double. This stacks with the factor above: 4 becomes 12, then 24.
    if (Vector3::Dot(GetTransform().GetForward(), collision.relativeVelocity.Normalized()) > BackHitDot)
        strength *= OnBackCollisionRelativeForceCouter;
    if (Mathf::Abs(strength) < OnCollisionKnockingTreshold)
        return;
    // A contact hurts by its magnitude: a strength of the other sign must never heal the body.
    OnHit(DamageType::Collision, nullptr, Mathf::Abs(strength), contact.point, contact.normal.Normalized(),
          0.0f);
    OnCollisionSpecific(collision);
}

void Human::OnCollisionSpecific(const Collision&)
{
    // Runs after the collision's damage has been dealt, so a body that is already dead is not
    // given a ragdoll that could stand up. Immunity stops the fall only, not the damage.
    if (!Dead && !RDCollInvul())
        ReplaceOnRagdoll(true, false);
}

void Human::ReplaceOnRagdoll(bool canWakeUp, bool isDrowning)
{
    if (IsTransformer && canWakeUp)
        return; // a robot only falls apart when it dies; the car form never does
    GameObject* made = nullptr;
    ReplaceOnRagdoll(canWakeUp, made, isDrowning);
}

void Human::ReplaceOnRagdoll(bool canWakeUp, const Vector3& forceVector, bool isDrowning)
{
    if (IsTransformer && canWakeUp)
        return;
    GameObject* made = nullptr;
    ReplaceOnRagdoll(canWakeUp, made, isDrowning);
    if (!made)
        return;
    // The hips may sit directly under the ragdoll's root or under its metarig. The push is applied
    // there once, as an impulse, and is skipped if that bone has no rigidbody.
    Transform* bone = made->GetTransform().Find("hips");
    if (!bone)
        bone = made->GetTransform().Find(HipsPath);
    if (Rigidbody* body = bone ? bone->GetGameObject().GetComponent<Rigidbody>() : nullptr)
        body->AddForce(forceVector, ForceMode::Impulse);
}

// Tries three sources in order: the ragdoll already out, a pooled copy of specificRagdoll, then
// the player manager's own one. Only the pooled copy comes back posed; the caller must pose the
// others. May return null.
GameObject* Human::TakeRagdoll(const std::function<void(GameObject&)>& pose, bool& posed)
{
    posed = false;
    // ragdollFromPool is left alone here, as it still tells where this ragdoll came from and so
    // how ClearCurrentRagdoll must dispose of it.
    if (GameObject* current = currentRagdoll.Get())
        return current;
    if (GameObject* specific = specificRagdoll.Get())
        if (PoolManager* pools = Pools())
        {
            ragdollFromPool = true;
            posed = true;
            return &pools->GetFromPool(*specific, GetTransform().GetPosition(), GetTransform().GetRotation(),
                                       pose);
        }
    ragdollFromPool = false;
    if (PlayerManager* players = PlayerManager::Instance())
        return players->PlayerRagdoll();
    return nullptr;
}

// The overload the other two end in. initRagdoll stays null when no ragdoll could be had, and
// callers must test it; in that case the body is not switched off.
void Human::ReplaceOnRagdoll(bool canWakeUp, GameObject*& initRagdoll, bool isDrowning)
{
    initRagdoll = nullptr;
    // Only a final fall picks a ragdoll by the kind of damage, and it must do so before
    // TakeRagdoll reads specificRagdoll. A transformer keeps whatever is set.
    if (!canWakeUp && !IsTransformer)
        if (PlayerDieManager* deaths = PlayerDieManager::Instance())
            specificRagdoll = deaths->GetSpecificRagdoll(LastDamageType);
    // Posed like the model: a pooled ragdoll before it wakes, so its limbs are made once where the
    // body stood; the scene's own one, or one already out, is put to sleep for it.
    auto pose = [this](GameObject& body) {
        // Caps the push: damage 50 is cut to 35 and gives 7 times the hit vector, damage 20 gives
        // 4 times. The cap is written back to LastDamage, so later readers see the reduced figure.
        LastDamage = Mathf::Min(LastDamage, VelocityTreshold);
        velocityDamage = LastHitVector * (LastDamage / VelocityReduction);
        if (GameObject* model = rootModel.Get())
            CopyTransformRecurse(model->GetTransform(), body.GetTransform(), LayerNumber, velocityDamage);
    };
    bool posed = false;
    GameObject* ragdoll = TakeRagdoll(pose, posed);
    if (!ragdoll)
    {
        Log::Error("Human on '", GetName(), "': no ragdoll to replace the body with; it stays standing");
        return;
    }
    currentRagdoll = ragdoll;
    Transform& ragdollTransform = ragdoll->GetTransform();
    if (!posed)
    {
        // Placed and posed while inactive, then switched on, so that it wakes already in the
        // body's stance.
        ragdollTransform.SetPositionAndRotation(GetTransform().GetPosition(), GetTransform().GetRotation());
        ragdoll->SetActive(false);
        pose(*ragdoll);
        ragdoll->SetActive(true);
    }
    ragdollTransform.SetParent(GetTransform().GetParent());
    initRagdoll = ragdoll;
    GetGameObject().SetActive(false);

    if (mainRigidbody.Get())
    {
        mainRigidbody = GetComponent<Rigidbody>();
        if (Rigidbody* body = mainRigidbody.Get())
            body->SetVelocity(Vector3::Zero);
    }
    if (AnimationController* driver = animController.Get())
        driver->Reset();

    if (isDrowning)
        if (Transform* ragdollHips = ragdollTransform.Find(HipsPath))
        {
            RagdollDrowning& floats = ragdollHips->GetGameObject().AddComponent<RagdollDrowning>();
            ragdollDrowning = &floats;
            const AnimationController* driver = animController.Get();
            const SurfaceSensor* sensor = driver ? driver->surfaceSensor.Get() : nullptr;
            // A height at the sensor's default means no water surface has been found; the ragdoll
            // then floats at the height its hips have now.
            const bool waterKnown =
                sensor && sensor->CurrWaterSurfaceHeight() > WaterSensor::defaultSurfaceHeight;
            floats.Init(*ragdollHips,
                        waterKnown ? sensor->CurrWaterSurfaceHeight() : ragdollHips->GetPosition().y);
        }

    if (IsPlayerBody())
        FollowRagdollWithCamera(*ragdoll, canWakeUp);
    if (canWakeUp && RagdollWakeUper.Get())
        ArmWakeUper(*ragdoll);
    // Only a ragdoll that cannot stand gets an expiry: at time 100 with a DestroyTime of 5 it is
    // due at 105. A DestroyTime of 0 sets none.
    if (!canWakeUp && DestroyTime > 0.0f)
        DestroyRagdollTime = Time::CurrentTime() + DestroyTime;
}

// Called for the player's body only, so other bodies falling never take the camera. A fall he can
// rise from uses the ragdoll view, a final one the dead view if the camera has such a mode.
void Human::FollowRagdollWithCamera(GameObject& ragdoll, bool canWakeUp)
{
    CameraManager* camera = FindInstance<CameraManager>({InstanceKind::FoundInScene, MissingInstance::Null});
    if (!camera)
        return;
    camera->SetCameraTarget(ragdoll.GetTransform().Find(HipsPath));
    if (canWakeUp)
        camera->SetCameraConfigMode("Ragdoll");
    else if (CameraMode* dead = camera->FindCameraModeByType(CameraMode::Type::Dead))
        camera->SetMode(dead);
}

void Human::ArmWakeUper(GameObject& ragdoll)
{
    Transform* ragdollHips = ragdoll.GetTransform().Find(HipsPath);
    if (!ragdollHips)
    {
        Log::Error("Human on '", GetName(), "': the ragdoll '", ragdoll.GetName(), "' has no ", HipsPath);
        return;
    }
    ::RagdollWakeUper* wakeUper = ragdoll.GetComponentInChildren<::RagdollWakeUper>();
    PoolManager* pools = Pools();
    // A wake-up already on the ragdoll is used again; one is taken from the pool only when there
    // is none, which keeps a reused ragdoll from collecting several.
    if (!wakeUper && pools)
    {
        GameObject& made = pools->GetFromPool(*RagdollWakeUper.Get());
        made.GetTransform().SetParent(ragdollHips, false);
        made.GetTransform().SetLocalPosition(Vector3::Zero);
        wakeUper = made.GetComponent<::RagdollWakeUper>();
    }
    // The body's health, defence and faction go along with its object, so the wake-up has them
    // while the body itself is switched off.
    if (wakeUper)
        wakeUper->Init(GetGameObject(), Health->Max, Health->Current, Defence, Faction);
}

// Does nothing when no ragdoll is out, so it can be called repeatedly.
void Human::ClearCurrentRagdoll()
{
    GameObject* ragdoll = currentRagdoll.Get();
    if (!ragdoll)
        return;
    // The floating component was added for this fall alone. It is removed before the ragdoll is
    // handed back, or the next fall on dry land would get a ragdoll that still floats.
    if (RagdollDrowning* floats = ragdollDrowning.Get())
        Object::Destroy(floats);
    ragdollDrowning = nullptr;
    if (ragdollFromPool)
    {
        if (PoolManager* pools = Pools())
            pools->ReturnToPool(ragdoll);
        // Forgotten along with the ragdoll, so that a later knock-down does not reuse the template
        // chosen by an earlier kind of damage.
        specificRagdoll = nullptr;
        ragdollFromPool = false;
    }
    else
        ragdoll->SetActive(false); // kept for the next knock-down
    currentRagdoll = nullptr;
}

void Human::OnDie()
{
    HitEntity::OnDie();
    const PoolManager* pools = FindInstance<PoolManager>({InstanceKind::Registered, MissingInstance::Null});
    // A body the pools know a prefab for stops after the base's handling; the swap to a ragdoll is
    // not started from here for it. Missing pools count as not pooled and are not logged.
    if (!pools || !pools->PrefabOf(&GetGameObject()))
        OnDieSpecific();
}

void Human::OnDieSpecific()
{
    // A body that dies while already lying as a ragdoll keeps that one instead of being swapped
    // again.
    if (!currentRagdoll.Get())
        ReplaceOnRagdoll(false, IsInWater);
    if (PoolManager* pools = Pools())
        pools->ReturnToPool(&GetGameObject());
}

void Human::Footsteps()
{
    const AnimationController* driver = animController.Get();
    const SurfaceSensor* sensor = driver ? driver->surfaceSensor.Get() : nullptr;
    AudioSource* source = audioSource.Get();
    if (!driver || !source || !sensor || !(sensor->AboveGround() || sensor->InWater()))
        return;
    // The stronger of the two movement amounts, doubled: a full run of 1 gives a pace of 2. The
    // pace also scales the countdown below, so at 2 a clip of 0.6 s gives way to the next after
    // 0.3 s.
    float pace =
        2.0f * Mathf::Max(Mathf::Abs(driver->GetForwardAmount()), Mathf::Abs(driver->GetStrafeAmount()));
    if (pace <= QuietPace)
        pace *= WalkPaceScale;
    // The empty check also guards the modulo and the indexing further down.
    if (pace <= SilentPace || footsteps.empty())
        return;
    if (!source->IsPlaying())
    {
        PlayOnce(footsteps, footstepIndex);
        return;
    }
    timeToClipEnd -= pace * Time::DeltaTime();
    if (timeToClipEnd > 0.0f)
        return;
    // Both indices wrap round: three clips play as 0, 1, 2, 0. The splash index moves on land too,
    // so the first splash in water is not a fixed one.
    footstepIndex = (footstepIndex + 1) % static_cast<int>(footsteps.size());
    if (!SwimSplashes.empty())
        SplashIndex = (SplashIndex + 1) % static_cast<int>(SwimSplashes.size());
    if (IsInWater && !SwimSplashes.empty())
        PlayOnce(SwimSplashes, SplashIndex);
    else
        PlayOnce(footsteps, footstepIndex);
}

// The caller must have checked that there is an audio source and that index lies within clips;
// neither is tested here. A clip that did not load leaves the countdown at zero.
void Human::PlayOnce(const std::vector<std::string>& clips, int index)
{
    AudioSource& source = *audioSource.Get();
    source.SetClip(clips[index]);
    const auto& clip = source.GetClip();
    timeToClipEnd = clip ? clip->GetLength() : 0.0f;
    source.Play();
}

void Human::Swim()
{
    const AnimationController* driver = animController.Get();
    const SurfaceSensor* sensor = driver ? driver->surfaceSensor.Get() : nullptr;
    if (!sensor)
        return;
    Transform& transform = GetTransform();
    const Vector3 position = transform.GetPosition();
    // Only the height differs from the present position, so swimming never pulls the body
    // sideways. With the surface at 10 and the default offset of -1.6 the target height is 8.4.
    const Vector3 target(position.x, sensor->CurrWaterSurfaceHeight() + SwimOffset, position.z);
    // Closes a share of the gap each step: 5 times 0.02 s is a tenth of what remains, so the body
    // eases towards its depth instead of snapping to it.
    transform.SetPosition(Vector3::Lerp(position, target, SwimLerpMult * Time::DeltaTime()));
}

WeaponArchetype Human::GetWeaponType() const
{
    const ::WeaponController* weapons = weaponController.Get();
    const Weapon* weapon = weapons ? weapons->CurrentWeapon.Get() : nullptr;
    // Bare hands, or no weapon controller, count as melee.
    return weapon ? weapon->Archetype : WeaponArchetype::Melee;
}

::RangedWeaponType Human::GetRangedWeaponType() const
{
    const ::WeaponController* weapons = weaponController.Get();
    const auto* ranged = weapons ? dynamic_cast<const RangedWeapon*>(weapons->CurrentWeapon.Get()) : nullptr;
    return ranged ? ranged->RangedWeaponType : ::RangedWeaponType::None;
}

bool Human::CheckWeaponAmmoExist() const
{
    const ::WeaponController* weapons = weaponController.Get();
    const auto* ranged = weapons ? dynamic_cast<const RangedWeapon*>(weapons->CurrentWeapon.Get()) : nullptr;
    // Anything that is not a ranged weapon, including no weapon, counts as having ammunition, so
    // false means precisely an empty ranged weapon.
    return !ranged || ranged->AmmoCount() > 0;
}

void Human::Aim(bool status)
{
    if (::WeaponController* weapons = weaponController.Get())
        status ? weapons->Aim() : weapons->Hold();
}

void Human::Attack()
{
    if (::WeaponController* weapons = weaponController.Get())
        weapons->Attack();
}

void Human::Attack(HitEntity* target)
{
    if (::WeaponController* weapons = weaponController.Get())
        weapons->Attack(target);
}

void Human::Attack(const Vector3& direction)
{
    if (::WeaponController* weapons = weaponController.Get())
        weapons->Attack(direction);
}

::AttackState& Human::UpdateAttackState(bool attack)
{
    // The same record is reused every step, so it is wiped first; otherwise an attack from the
    // previous step would linger after the button is let go. The returned reference changes with
    // the next call.
    attackState = {MeleeAttackState::None,
                   RangedAttackState::None,
                   ::RangedWeaponType::None,
                   MeleeWeaponType::Hand,
                   false,
                   false};
    const ::WeaponController* weapons = weaponController.Get();
    Weapon* weapon = weapons ? weapons->CurrentWeapon.Get() : nullptr;
    auto* ranged = dynamic_cast<RangedWeapon*>(weapon);
    // Set even when not attacking, so the reader still knows which ranged weapon is held. A null
    // weapon makes both casts null and leaves the record wiped.
    if (ranged)
        attackState.RangedWeaponType = ranged->RangedWeaponType;
    if (!attack)
        return attackState;
    if (ranged)
    {
        attackState.Aim = true;
        attackState.RangedAttackState = ranged->GetRangedAttackState();
        attackState.CanAttack = attackState.RangedAttackState == RangedAttackState::Shoot;
    }
    else if (auto* melee = dynamic_cast<MeleeWeapon*>(weapon))
    {
        attackState.MeleeWeaponType = melee->MeleeType;
        // On cooldown the body keeps its aiming stance with an idle state but may not attack. Off
        // cooldown, a weapon that answers None or Idle returns early with neither Aim nor
        // CanAttack set.
        if (melee->IsOnCooldown())
            attackState.MeleeAttackState = MeleeAttackState::Idle;
        else
        {
            attackState.MeleeAttackState = melee->GetMeleeAttackState();
            if (attackState.MeleeAttackState == MeleeAttackState::None ||
                attackState.MeleeAttackState == MeleeAttackState::Idle)
                return attackState;
            attackState.CanAttack = true;
        }
        attackState.Aim = true;
    }
    return attackState;
}

Transform* Human::GetHips()
{
    // Found once and remembered, so changing the root model later does not change an answer
    // already kept. GetMetarig works the same way.
    if (!hips.Get())
        if (GameObject* model = rootModel.Get())
            hips = GetHipsTransform(*model);
    return hips.Get();
}

Transform* Human::GetMetarig()
{
    if (!metarig.Get())
        if (GameObject* model = rootModel.Get())
            metarig = model->GetTransform().Find("metarig");
    return metarig.Get();
}

Transform* Human::GetHipsTransform(GameObject& model)
{
    return model.GetTransform().Find(HipsPath);
}

Transform* Human::GetRagdollHips() const
{
    // Looked up each time and not kept, because the current ragdoll changes from one fall to the
    // next. Null while the body is on its feet.
    GameObject* ragdoll = currentRagdoll.Get();
    return ragdoll ? ragdoll->GetTransform().Find(HipsPath) : nullptr;
}
