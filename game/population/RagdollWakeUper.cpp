/*
 * Runs one knock-down from the moment a ragdoll takes over from a character until the character
 * comes back or dies. Init binds the ragdoll to the character and records its bones;
 * SetRagdollWakeUpStatus then moves the state from Ragdolled to BlendToAnim, where OnLateUpdate
 * mixes the lying pose into the animated one and finally sets Animated. From there a delayed
 * routine ends in DeInitRagdoll, unless a new knock cancels it first. The limbs belong either to
 * physics or to the animator, so the animator's enabled flag and the bodies' kinematic flag change
 * together with the state. Objects come from a pool, so Init has to run before each use and
 * DeInitRagdoll closes it.
 */
#include "game/population/RagdollWakeUper.h"

#include "engine/animation/Animator.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerTable.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "game/camera/CameraManager.h"
#include "game/camera/CameraMode.h"
#include "game/character/AnimationController.h"
#include "game/character/HumanoidRagdoll.h"
#include "game/character/Player.h"
#include "game/core/PoolManager.h"
#include "game/population/HumanoidStatusNPC.h"
#include "game/population/RagdollDrowning.h"
#include "game/population/RagdollMark.h"
#include "game/population/RagdollStatus.h"

static const bool ragdollWakeUperType = ComponentTypes::Register<RagdollWakeUper>("RagdollWakeUper");

// Shared by all instances and filled in by OnCreate. TryWakeup uses it as a shift count, so it
// must hold a real layer number by then.
int RagdollWakeUper::BigDynamicLayerNumber = -1;

namespace
{
constexpr const char* UntweakableTag = "Untweakable";
constexpr const char* GetUpFromBack = "GetUpFromBack";
constexpr const char* GetUpFromChest = "GetUpFromChest";
constexpr float ProbeLift = 0.2f; // m above the placed root the ground probe starts

Vector3 Flat(Vector3 v)
{
    v.y = 0.0f;
    return v;
}

// A missing bone yields the animator's own position. If head and feet are all missing, their
// difference is zero and PlaceRoot skips its turn.
Vector3 BonePosition(const Animator& animator, HumanBodyBones bone)
{
    const Transform* found = animator.GetBoneTransform(bone);
    return found ? found->GetPosition() : animator.GetTransform().GetPosition();
}

Vector3 FeetPosition(const Animator& animator, HumanBodyBones left, HumanBodyBones right)
{
    return (BonePosition(animator, left) + BonePosition(animator, right)) * 0.5f;
}
} // namespace

// CurrentState is public too but is not visited; Init sets it for each knock-down.
void RagdollWakeUper::Reflect(FieldVisitor& visitor)
{
    visitor.Field("BlendTime", BlendTime);
    visitor.Field("RayLayerMask", RayLayerMask);
    visitor.Field("WakeUpAnimController", WakeUpAnimController);
    visitor.Field("WakeUpFromChestAnimLength", WakeUpFromChestAnimLength);
    visitor.Field("WakeUpFromBackAnimationLength", WakeUpFromBackAnimationLength);
}

void RagdollWakeUper::OnCreate()
{
    BigDynamicLayerNumber = LayerTable::Project().NameToLayer("BigDynamic");
}

void RagdollWakeUper::Init(GameObject& rootObject, float maxHp, float currentHp, const ::Defence& newDefence,
                           ::Faction newFaction)
{
    anim = GetComponentInParent<Animator>();
    Animator* animator = anim.Get();
    if (animator)
    {
        if (const Animator* source = WakeUpAnimController.Get())
            animator->SetController(source->GetSharedController());
        // The animator is rebound after the controller swap and then switched off, which leaves
        // the limbs to physics until StartBlend turns it on.
        animator->Rebind();
        animator->SetEnabled(false);
    }
    // Needs anim to be set already, because RagdollRoot looks at it first.
    rootTransform = RagdollRoot();

    mainObject = &rootObject;
    mainHitEntity = rootObject.GetComponent<HitEntity>();
    mainHuman = dynamic_cast<Human*>(mainHitEntity.Get());
    humanoidNPC = dynamic_cast<HumanoidStatusNPC*>(mainHitEntity.Get());
    // A character that is neither a Human nor a HumanoidStatusNPC gets 0, which DeInitRagdoll
    // takes as no timed removal.
    ragDollDestroyTime = mainHuman.Get()     ? mainHuman->DestroyTime
                         : humanoidNPC.Get() ? humanoidNPC->RagdollDestroyTime
                                             : 0.0f;
    CurrentState = RagdollState::Ragdolled;
    rdStatus = GetComponent<RagdollStatus>();
    Transform* root = rootTransform.Get();
    if (RagdollStatus* status = rdStatus.Get(); status && root)
    {
        status->Init(maxHp, currentHp, newDefence, root->GetGameObject(), newFaction);
        status->CheckWakeUpAbility();
    }
    knockdownTime = Time::CurrentTime();

    // A reused ragdoll still holds the bones of its previous knock-down.
    bodyParts.clear();
    if (!root)
        return;
    // From the hips down: what lies between them and the root is never posed by the animator, so a
    // blend toward its stored pose would hold it still in the world against the root's turn.
    Transform* hips = animator ? animator->GetBoneTransform(HumanBodyBones::Hips) : nullptr;
    std::vector<Transform*> open = {hips ? hips : root};
    while (!open.empty())
    {
        Transform* at = open.back();
        open.pop_back();
        // This controller's own objects ride the hips; they are no part of the body.
        if (at == &GetTransform())
            continue;
        // A tagged bone is left out of the blend, but the walk still goes on into its children.
        if (at->GetGameObject().GetTag() != UntweakableTag)
            bodyParts.push_back({at, at->GetPosition(), at->GetRotation()});
        // Children are pushed last to first, so with children A and B, A is popped first. A parent
        // always lands in bodyParts before its children, and OnLateUpdate relies on this: turning
        // a parent afterwards would carry along children already set in world space.
        for (std::size_t i = at->GetChildCount(); i > 0; --i)
            open.push_back(&at->GetChild(i - 1));
    }
}

Transform* RagdollWakeUper::RagdollRoot() const
{
    if (const Animator* animator = anim.Get())
        return &const_cast<Animator*>(animator)->GetTransform();
    const HumanoidRagdoll* ragdoll = GetComponentInParent<HumanoidRagdoll>();
    return ragdoll ? &const_cast<HumanoidRagdoll*>(ragdoll)->GetTransform() : nullptr;
}

// True for any Human, not just a Player; code that needs the Player itself casts again.
bool RagdollWakeUper::IsPlayer() const
{
    return mainHuman.Get() != nullptr;
}

void RagdollWakeUper::SetupRagdollMark(GameObject& object)
{
    if (!object.GetComponent<RagdollMark>())
        object.AddComponent<RagdollMark>();
}

// Freed limbs have their velocities cleared, so they start falling from rest and not with motion
// left over from before.
void RagdollWakeUper::SetBodiesKinematic(bool kinematic)
{
    const RagdollStatus* status = rdStatus.Get();
    if (!status)
        return;
    for (const Ref<Rigidbody>& body : status->Rigidbodies())
        if (Rigidbody* limb = body.Get())
        {
            limb->SetKinematic(kinematic);
            if (!kinematic)
            {
                limb->SetVelocity(Vector3::Zero);
                limb->SetAngularVelocity(Vector3::Zero);
            }
        }
}

// Calls that don't fit the current state are ignored. A knock during BlendToAnim therefore leaves
// the blend running, and a second request to get up does not restart it.
void RagdollWakeUper::SetRagdollWakeUpStatus(bool wakeUp)
{
    if (!wakeUp)
    {
        if (CurrentState != RagdollState::Animated)
            return;
        // Without this, DeInitRagdoll would still run on time and stand the character up while the
        // body is down again.
        StopAllRoutines(); // the pending replacement
        if (RagdollStatus* status = rdStatus.Get())
            status->CheckWakeUpAbility();
        if (Animator* animator = anim.Get())
            animator->SetEnabled(false);
        CurrentState = RagdollState::Ragdolled;
        SetBodiesKinematic(false);
        return;
    }
    if (CurrentState != RagdollState::Ragdolled)
        return;
    if (!anim.Get() || !anim->GetController())
    {
        DeInitRagdoll(false, true, true); // nothing to get up with: he stands where the hips lie
        return;
    }
    StartBlend();
}

void RagdollWakeUper::StartBlend()
{
    Animator& animator = *anim.Get();
    // The clock for both the root placement and the blend weight.
    rdEndTime = Time::CurrentTime();
    animator.SetEnabled(true);
    CurrentState = RagdollState::BlendToAnim;
    // The animator can pose a limb only while its body gives way.
    SetBodiesKinematic(true);
    // Overwrites the poses taken in Init with where the limbs lie now. It must happen before the
    // animator next poses the bones, or the blend would start from the animation itself.
    for (BodyPart& part : bodyParts)
        if (const Transform* bone = part.Transform.Get())
        {
            part.StoredPosition = bone->GetPosition();
            part.StoredRotation = bone->GetRotation();
        }
    rdFeetPosition = FeetPosition(animator, HumanBodyBones::LeftToes, HumanBodyBones::RightToes);
    rdHeadPosition = BonePosition(animator, HumanBodyBones::Head);
    rdHipPosition = BonePosition(animator, HumanBodyBones::Hips);
    const Transform* hips = animator.GetBoneTransform(HumanBodyBones::Hips);
    // Hips whose forward axis points upward mean the body lies face up. Without a hips bone the
    // chest clip is chosen.
    if (hips && hips->GetForward().y > 0.0f)
    {
        currentReplaceTime = WakeUpFromBackAnimationLength;
        animator.SetBool(GetUpFromBack, true);
    }
    else
    {
        currentReplaceTime = WakeUpFromChestAnimLength;
        animator.SetBool(GetUpFromChest, true);
    }
    // The ten seconds in TryWakeup count afresh from here if the body is knocked down again.
    knockdownTime = Time::CurrentTime();
}

float RagdollWakeUper::BlendWeight() const
{
    // With the default BlendTime of 0.5, the weight is 1 up to 0.05 s after the start, (1 - 0.25 /
    // 0.5) = 0.5 at 0.30 s, and 0 from 0.55 s on.
    return Mathf::Clamp01(1.0f - (Time::CurrentTime() - rdEndTime - getUpTransTime) / BlendTime);
}

// After the animator's pose: the lying pose is laid over it, less and less.
void RagdollWakeUper::OnLateUpdate()
{
    if (CurrentState != RagdollState::BlendToAnim)
        return;
    Animator* animator = anim.Get();
    Transform* root = rootTransform.Get();
    if (!animator || !root)
        return;
    // After this short window the root stays put, so the limbs blend toward a fixed place.
    if (Time::CurrentTime() <= rdEndTime + getUpTransTime)
        PlaceRoot();
    const float weight = BlendWeight();
    const Transform* hips = animator->GetBoneTransform(HumanBodyBones::Hips);
    for (const BodyPart& part : bodyParts)
    {
        Transform* bone = part.Transform.Get();
        // The root is in the list when no hips bone was found. Blending it would undo the turn
        // PlaceRoot gave it.
        if (!bone || bone == root)
            continue;
        // The hips alone are moved; the other bones follow through their parents and are merely
        // rotated, which keeps the limb lengths.
        if (bone == hips)
            bone->SetPosition(Vector3::Lerp(bone->GetPosition(), part.StoredPosition, weight));
        bone->SetRotation(Quaternion::Slerp(bone->GetRotation(), part.StoredRotation, weight));
    }
    // An exact comparison is enough, because the clamp returns exactly 0 once the blend time has
    // passed.
    if (weight != 0.0f)
        return;
    // Drops pitch and roll, keeping the heading PlaceRoot found.
    root->SetEulerAngles(Vector3(0.0f, root->GetEulerAngles().y, 0.0f));
    // Both flags are cleared, so a later get-up from the other side does not find the old one
    // still set.
    animator->SetBool(GetUpFromBack, false);
    animator->SetBool(GetUpFromChest, false);
    CurrentState = RagdollState::Animated;
    // The delay starts at the end of the blend: from the back, with default values, the character
    // returns about 0.55 + 1.6 = 2.15 s after StartBlend.
    StartRoutine(ReplaceOnNpcWithDelay(currentReplaceTime));
}

// The root goes where the animated pose lies over the body, on the ground under it, turned so the
// animated head-to-feet line runs along the body's.
void RagdollWakeUper::PlaceRoot()
{
    const Animator& animator = *anim.Get();
    Transform& root = *rootTransform.Get();
    // Shifts the root by the gap between the two hips. With the root at x = 0, animated hips at
    // 0.2 and lying hips at 1.0, the root goes to 0.8 and the animated hips land on 1.0.
    Vector3 newRoot = root.GetPosition() + (rdHipPosition - BonePosition(animator, HumanBodyBones::Hips));
    newRoot.y = GroundHeightBelow(newRoot, newRoot.y);
    root.SetPosition(newRoot);

    const Vector3 ragdollDir = Flat(rdHeadPosition - rdFeetPosition);
    const Vector3 animDir = Flat(BonePosition(animator, HumanBodyBones::Head) -
                                 FeetPosition(animator, HumanBodyBones::LeftFoot, HumanBodyBones::RightFoot));
    // A line with no horizontal length has no heading, so the root then keeps its rotation.
    if (ragdollDir.SqrMagnitude() > 0.0f && animDir.SqrMagnitude() > 0.0f)
        root.SetRotation(root.GetRotation() *
                         Quaternion::FromToRotation(animDir.Normalized(), ragdollDir.Normalized()));
}

// The highest ground under the point that is no part of the ragdoll; the fallback when only the
// ragdoll itself lies there.
float RagdollWakeUper::GroundHeightBelow(const Vector3& point, float fallback) const
{
    const Transform& root = *rootTransform.Get();
    const std::uint32_t mask = LayerTable::Project().NamedMask(RayLayerMask);
    float height = -Mathf::Infinity;
    // The lift lets the ray find ground slightly above the point: for a point at 0.9 it starts at
    // 1.1 and still meets a step at 1.0. Taking the maximum makes the order of the hits
    // irrelevant.
    for (const RaycastHit& hit :
         Physics::RaycastAll(point + Vector3::Up * ProbeLift, Vector3::Down, Mathf::Infinity, mask))
        if (hit.collider && !hit.collider->GetTransform().IsChildOf(root))
            height = Mathf::Max(height, hit.point.y);
    return height == -Mathf::Infinity ? fallback : height;
}

Routine RagdollWakeUper::ReplaceOnNpcWithDelay(float time)
{
    co_await Wait::Seconds(time);
    DeInitRagdoll(false, true, false);
}

// callOnDieEvent matters only together with mainObjectDead; the get-up paths pass it as true
// without effect.
void RagdollWakeUper::DeInitRagdoll(bool mainObjectDead, bool callOnDieEvent, bool instantly)
{
    GameObject* character = mainObject.Get();
    // mainObject is cleared further down, so a later call for the same knock-down stops here.
    if (!character)
        return;
    Transform* root = rootTransform.Get();
    const Transform& hips = *GetTransform().GetParent();
    // Only a finished get-up has brought the root under the body; in the other cases the hips tell
    // where it lies.
    const Vector3 at = mainObjectDead || instantly || !root ? hips.GetPosition() : root->GetPosition();
    const float yaw = root ? root->GetEulerAngles().y : 0.0f;
    character->GetTransform().SetPositionAndRotation(at, Quaternion::Euler(0.0f, yaw, 0.0f));
    if (Animator* animator = anim.Get())
    {
        animator->SetController(std::shared_ptr<const AnimatorController>());
        animator->SetEnabled(false);
    }
    // The bodies lie again for whoever takes this ragdoll next.
    SetBodiesKinematic(false);
    RagdollStatus* status = rdStatus.Get();
    if (status)
        status->DeInit();

    HitEntity* entity = mainHitEntity.Get();
    Human* human = mainHuman.Get();
    PoolManager* pools = FindInstance<PoolManager>({InstanceKind::Registered, MissingInstance::LogAndNull});
    if (mainObjectDead)
    {
        if (callOnDieEvent && entity)
            entity->OnDieEventCaller();
        if (ragDollDestroyTime > 0.0f)
        {
            // The Human takes a point in time, while the pool takes a duration.
            if (human)
                human->SetDestroyRagdollTime(Time::CurrentTime() + ragDollDestroyTime);
            else if (pools && root)
                pools->ReturnToPoolWithDelay(&root->GetGameObject(), ragDollDestroyTime);
        }
    }
    else
    {
        // The character takes over the body's current health but keeps its own maximum.
        if (entity && status)
            entity->Health->Setup(status->Health->Current, entity->Health->Max);
        if (human)
            human->ClearCurrentRagdoll();
        if (auto* player = dynamic_cast<Player*>(human))
        {
            if (CameraManager* camera =
                    FindInstance<CameraManager>({InstanceKind::FoundInScene, MissingInstance::Null}))
            {
                if (camera->GetCurrentCameraMode() != camera->GetActivateModeOnStart())
                    camera->ResetCameraMode();
                camera->SetCameraTarget(&player->GetTransform());
                camera->SetCameraConfigMode("Default");
            }
            player->ResetRotation();
            player->SetEnabled(true);
            if (AnimationController* driver = player->GetComponent<AnimationController>())
                driver->ResetCollisionNormal(); // the wall he flew along is gone with the ragdoll
        }
        else if (!human && pools && root)
            pools->ReturnToPool(&root->GetGameObject()); // the NPC's status forgets it as it goes
        // Switched on after position, health and camera are set, so it does not appear with stale
        // values.
        character->SetActive(true);
    }
    mainObject = nullptr;
    if (Transform* parent = GetTransform().GetParent())
        SetupRagdollMark(parent->GetGameObject());
    // Comes last, since the object running this method is itself handed back.
    if (pools)
        pools->ReturnToPool(&GetGameObject());
}

void RagdollWakeUper::TryWakeup()
{
    // knockdownTime is not reset here, so once the limit is passed each further call pushes and
    // hurts again.
    if (!IsPlayer() || Time::CurrentTime() - knockdownTime <= ForceWakeupTime)
        return;
    const Vector3 centre = GetTransform().GetPosition();
    for (Collider* collider :
         Physics::OverlapSphere(centre, PushRigidbodiesRadius, 1u << BigDynamicLayerNumber))
        if (Rigidbody* body = collider->GetAttachedRigidbody())
            body->AddExplosionForce(PushForce, centre, PushRigidbodiesRadius);
    if (RagdollStatus* status = rdStatus.Get())
        status->OnHit(DamageType::Instant, nullptr, PeriodicDamage, centre, Vector3::Zero);
    // Limits the straightening alone; the push and the damage above have already happened.
    if (Time::CurrentTime() - resistTime <= ResistTimeout)
        return;
    for (const BodyPart& part : bodyParts)
        if (Transform* bone = part.Transform.Get(); bone && bone->GetGameObject().GetComponent<Rigidbody>())
            bone->SetLocalRotation(Quaternion::Slerp(bone->GetLocalRotation(), Quaternion::Identity, 0.5f));
    resistTime = Time::CurrentTime();
}

void RagdollWakeUper::Drowning(float waterDepth)
{
    if (!humanoidNPC.Get())
        return;
    // Knocks down a body that already stands, which also cancels its pending replacement; in other
    // states it changes nothing.
    SetRagdollWakeUpStatus(false);
    Transform* hips = GetTransform().GetParent();
    if (!hips)
        return;
    GameObject& bone = hips->GetGameObject();
    RagdollDrowning* floats = bone.GetComponent<RagdollDrowning>();
    if (!floats)
        floats = &bone.AddComponent<RagdollDrowning>();
    Ref<RagdollDrowning> added = floats;
    // The component sits on the hips bone, not on this object, so it has to be destroyed
    // explicitly when this object returns to the pool.
    if (PoolManager* pools = FindInstance<PoolManager>({InstanceKind::Registered, MissingInstance::Null}))
        pools->AddBeforeReturnEvent(&GetGameObject(),
                                    PoolEventProcessor::Key::Named("RagdollWakeUper.drowning"),
                                    [added](GameObject&) { Object::Destroy(added.Get()); });
    floats->Init(*hips, waterDepth);
}

// A positive amount is a loss: 10 takes 10 from the player's health. For anyone else the amount is
// not used, and a standing body is knocked down.
void RagdollWakeUper::OnHealthChange(float amount)
{
    if (auto* player = dynamic_cast<Player*>(mainHuman.Get()))
        player->Health->Change(-amount);
    else
        SetRagdollWakeUpStatus(false);
}
