/*
 * Plays an animator controller on a skeleton of transforms. Binding turns bone paths into slots of
 * one bones array, which the humanoid map, the clip tracks and the pose buffers index, and creates
 * the behaviours the states notify. Update then evaluates the playback, which calls back into this
 * class for states, machines and events, moves the root, lets scripts set IK goals, writes the
 * blended pose and bends the limbs. A controller swap or rebind asked for during that pass waits
 * until it ends, because both replace the arrays in use.
 */
#include "engine/animation/Animator.h"

#include "engine/animation/AnimationAssets.h"
#include "engine/animation/AnimatorHash.h"
#include "engine/animation/AnimatorSystem.h"
#include "engine/animation/HumanIK.h"
#include "engine/animation/StandInPoser.h"
#include "engine/core/ComponentHooks.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldReader.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MethodList.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

static const bool animatorType = ComponentTypes::Register<Animator>("Animator");

namespace
{
// One three-bone chain with the goal that pulls its end and the hint that steers its middle joint.
// SolveIK leaves a limb alone when one of its three bones is unbound.
struct IKLimb
{
    AvatarIKGoal goal;
    AvatarIKHint hint;
    HumanBodyBones upper, lower, end;
};
constexpr IKLimb IKLimbs[] = {
    {AvatarIKGoal::LeftFoot, AvatarIKHint::LeftKnee, HumanBodyBones::LeftUpperLeg,
     HumanBodyBones::LeftLowerLeg, HumanBodyBones::LeftFoot},
    {AvatarIKGoal::RightFoot, AvatarIKHint::RightKnee, HumanBodyBones::RightUpperLeg,
     HumanBodyBones::RightLowerLeg, HumanBodyBones::RightFoot},
    {AvatarIKGoal::LeftHand, AvatarIKHint::LeftElbow, HumanBodyBones::LeftUpperArm,
     HumanBodyBones::LeftLowerArm, HumanBodyBones::LeftHand},
    {AvatarIKGoal::RightHand, AvatarIKHint::RightElbow, HumanBodyBones::RightUpperArm,
     HumanBodyBones::RightLowerArm, HumanBodyBones::RightHand},
};

// Root motion below this many metres a pass has no height of its own.
constexpr float NoVerticalMotion = 1e-6f;

BoneValues RestOf(const Transform& transform)
{
    return {transform.GetLocalPosition(), transform.GetLocalEulerAngles(), transform.GetLocalScale()};
}

// Angles take the short way round: halfway from 350 to 10 degrees is 0, where a plain lerp would
// give 180 and swing the bone the long way.
BoneValues Blend(const BoneValues& a, const BoneValues& b, float t)
{
    BoneValues out;
    out.position = Vector3::Lerp(a.position, b.position, t);
    out.euler = {Mathf::LerpAngle(a.euler.x, b.euler.x, t), Mathf::LerpAngle(a.euler.y, b.euler.y, t),
                 Mathf::LerpAngle(a.euler.z, b.euler.z, t)};
    out.scale = Vector3::Lerp(a.scale, b.scale, t);
    return out;
}
} // namespace

int Animator::StringToHash(std::string_view name)
{
    return AnimatorHash::FromName(name);
}

void Animator::Reflect(FieldVisitor& visitor)
{
    // Documents carry the controller and avatar as names; ResolveNamedAssets turns them into
    // assets later, in OnCreate.
    Component::Reflect(visitor);
    visitor.Field("controller", controllerName);
    visitor.Field("avatar", avatarName);
    visitor.Field("applyRootMotion", applyRootMotion);
    visitor.Field("updateMode", updateMode);
    visitor.Field("cullingMode", cullingMode);
    visitor.Field("speed", speed);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller)
{
    if (evaluating)
    {
        // Swapped inside its own evaluation (by a behaviour or an event): the running one finishes first.
        pendingController = std::move(controller);
        // The flag is kept apart from the pointer because null is a valid request, to drop the
        // controller. A second swap in the same evaluation replaces the first.
        controllerPending = true;
        return;
    }
    playback = AnimatorPlayback(std::move(controller));
    playback.Parameters().SetOwnerName(GetGameObject().GetName());
    // One weight per layer, starting from the controller's own values. Without a controller the
    // list stays empty and GetLayerWeight answers 0.
    layerWeights.clear();
    if (const AnimatorController* current = playback.GetController())
        for (const AnimatorLayer& layer : current->layers)
            layerWeights.push_back(layer.weight);
    controllerName = GetController() ? GetController()->name : "";
    // The clip slots and behaviours are indexed by the layers and states of the old controller, so
    // they must be rebuilt before the next evaluation. Before the first bind there is nothing to
    // rebuild, and OnEnable does it.
    if (bound)
        Bind();
}

void Animator::SetController(std::string_view name)
{
    SetController(GetService<AnimationAssets>().GetController(name));
    controllerName = name;
}

void Animator::SetAvatar(std::shared_ptr<const Avatar> newAvatar)
{
    avatar = std::move(newAvatar);
    avatarName = avatar ? avatar->name : "";
    if (bound)
        Rebind();
}

int Animator::GetLayerIndex(std::string_view layerName) const
{
    return GetController() ? GetController()->FindLayer(layerName) : -1;
}

float Animator::GetLayerWeight(int layer) const
{
    return layer >= 0 && layer < static_cast<int>(layerWeights.size()) ? layerWeights[layer] : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight)
{
    // Layer 0 is refused because WritePose gives it full weight whatever is stored. The range test
    // is written as a negation so that NaN, which fails both comparisons, is refused as well.
    if (layer <= 0 || layer >= static_cast<int>(layerWeights.size()) || !(weight >= 0.0f && weight <= 1.0f))
    {
        Log::Error("Animator on '", GetGameObject().GetName(), "': weight ", weight, " for layer ", layer,
                   " refused; layers 1 and up take weights from 0 to 1");
        return;
    }
    layerWeights[layer] = weight;
}

float Animator::GetCurrentClipLength(int layer) const
{
    int state = playback.GetCurrentState(layer);
    if (state < 0)
        return 0.0f;
    const AnimatorState& current = GetController()->layers[layer].states[state];
    return current.clip ? current.clip->length : current.length;
}

void Animator::SetSpeed(float value)
{
    // One NaN or infinite speed would spread into the playback's times, so the old value stays.
    if (!std::isfinite(value))
    {
        Log::Error("Animator on '", GetGameObject().GetName(), "': speed ", value, " refused, keeping ",
                   speed);
        return;
    }
    speed = value;
}

void Animator::SetUpdateMode(AnimatorUpdateMode mode)
{
    if (mode == updateMode)
        return;
    // Remove runs while updateMode still holds the old mode and Add after it has changed, so the
    // system sees a matching mode both times. An inactive animator is not moved here; OnEnable
    // adds it under whatever mode it then has.
    AnimatorSystem* system = IsActiveAndEnabled() ? FindService<AnimatorSystem>() : nullptr;
    if (system)
        system->Remove(*this);
    updateMode = mode;
    if (system)
        system->Add(*this);
}

void Animator::Rebind()
{
    if (evaluating)
    {
        rebindPending = true;
        return;
    }
    // Bones and behaviours are made anew here, so fields a behaviour has gathered are lost.
    // ResetToEntry restarts the states and leaves both in place.
    Bind();
    playback.Reset();
}

void Animator::ResetToEntry()
{
    playback.Reset();
}

void Animator::CopyFrom(const Animator& other)
{
    applyRootMotion = other.applyRootMotion;
    SetUpdateMode(other.updateMode);
    cullingMode = other.cullingMode;
    speed = other.speed;
    // The avatar is set directly, not through SetAvatar, so that the one bind inside SetController
    // sees both the new avatar and the new controller. That call starts a fresh playback: the
    // other animator's layer weights, parameter values and current states are not taken over.
    avatar = other.avatar;
    avatarName = other.avatarName;
    SetController(other.playback.GetSharedController()); // binds the avatar's bones too
    // Comes last because SetController writes controllerName itself.
    controllerName = other.controllerName;
}

void Animator::SetFloat(int id, float value)
{
    playback.Parameters().SetFloat(id, value);
    Written({id, AnimatorParameterType::Float, {value, 0, false}});
}

void Animator::SetFloat(int id, float value, float dampTime, float deltaTime)
{
    playback.Parameters().SetFloat(id, value, dampTime, deltaTime);
    // The write carries the target value with its damping time and delta, not the damped result,
    // so a listener has what it needs to repeat the same call.
    Written({id, AnimatorParameterType::Float, {value, 0, false}, dampTime, deltaTime});
}

void Animator::SetInteger(int id, int value)
{
    playback.Parameters().SetInteger(id, value);
    Written({id, AnimatorParameterType::Int, {0.0f, value, false}});
}

void Animator::SetBool(int id, bool value)
{
    playback.Parameters().SetBool(id, value);
    Written({id, AnimatorParameterType::Bool, {0.0f, 0, value}});
}

void Animator::SetTrigger(int id)
{
    playback.Parameters().SetTrigger(id);
    // For a trigger the bool tells the two calls apart: true when it is set, false when it is
    // reset.
    Written({id, AnimatorParameterType::Trigger, {0.0f, 0, true}});
}

void Animator::ResetTrigger(int id)
{
    playback.Parameters().ResetTrigger(id);
    Written({id, AnimatorParameterType::Trigger, {0.0f, 0, false}});
}

void Animator::Written(const AnimatorParameterWrite& write)
{
    // The setters store the value before they raise this, so a listener that reads the parameter
    // finds the playback already told.
    ParameterWritten.Raise(write);
}

void Animator::SetLookAtWeight(float weight, float bodyWeight, float headWeight, float eyesWeight,
                               float clampWeight)
{
    lookAtWeights = {weight, bodyWeight, headWeight, eyesWeight, clampWeight};
}

Transform* Animator::GetBoneTransform(HumanBodyBones bone) const
{
    int index = static_cast<int>(bone);
    // Before the avatar is bound there are no bones to index.
    if (index < 0 || index >= HumanBoneCount || humanBones[index] < 0 ||
        std::size_t(humanBones[index]) >= bones.size())
        return nullptr;
    // Two steps: body part to slot, then slot to transform. The reference can still come back
    // null, so callers check the result as SolveIK does.
    return bones[humanBones[index]].transform.Get();
}

void Animator::OnCreate()
{
    ResolveNamedAssets();
}

void Animator::OnEnable()
{
    // Disabling takes the animator off the system but keeps its binding, so switching it off and
    // on again neither remakes the behaviours nor resets the states.
    if (!bound)
        Bind();
    GetService<AnimatorSystem>().Add(*this);
}

void Animator::OnDisable()
{
    if (AnimatorSystem* system = FindService<AnimatorSystem>())
        system->Remove(*this);
}

// A document names its controller and avatar; they are fetched once the object comes alive.
void Animator::ResolveNamedAssets()
{
    AnimationAssets& assets = GetService<AnimationAssets>();
    // An avatar or controller already set from code wins over the name in the document.
    if (!avatar && !avatarName.empty())
        avatar = assets.GetAvatar(avatarName);
    if (!GetController() && !controllerName.empty())
        SetController(controllerName);
}

void Animator::Update(float deltaTime)
{
    if (evaluating)
    {
        Log::Error("Animator on '", GetGameObject().GetName(),
                   "': Update called from inside its own, ignoring it");
        return;
    }
    if (!IsInitialized())
        return;
    // While the skeleton is missing each update searches for it again, ahead of the evaluation, so
    // a model that has arrived is posed in this same pass.
    if (skeletonMissing)
        FindLateSkeleton();
    evaluating = true;
    lastDelta = deltaTime;
    // The order matters. The playback comes first because the root motion, the states and their
    // times come out of it. The IK hooks run before WritePose, so they set goals while the bones
    // still hold the transforms from before this pose. SolveIK runs last, since WritePose would
    // overwrite the limbs it bends.
    playback.Evaluate(deltaTime, speed, *this);
    MoveRoot(deltaTime);
    for (int layer = 0; layer < GetLayerCount(); ++layer)
        if (GetController()->layers[layer].ikPass)
            ComponentHooks::AnimatorIK(GetGameObject(), layer);
    WritePose();
    SolveIK();
    // Must be cleared before ApplyPending, or SetController and Rebind would only put themselves
    // off again.
    evaluating = false;
    ApplyPending();
}

void Animator::FindLateSkeleton()
{
    // Only the bones are bound here: the behaviours do not depend on the skeleton and keep their
    // state. The search goes on at later updates, but the error is logged once. A missing skeleton
    // implies an avatar with at least one bone, as FindSkeleton otherwise returns the object
    // itself, so the message can use both.
    BindBones();
    if (!skeletonMissing || skeletonReported)
        return;
    skeletonReported = true;
    Log::Error("Animator on '", GetGameObject().GetName(), "': no skeleton of avatar '", avatar->name,
               "' (a '", avatar->bones.front().path, "' below the object), leaving the bones unposed");
}

void Animator::ApplyPending()
{
    if (controllerPending)
    {
        // The flag drops before the call, so a request made while this one is applied is kept and
        // not wiped afterwards. The controller goes first, so that a rebind asked for in the same
        // pass works on the new one.
        controllerPending = false;
        SetController(std::move(pendingController));
    }
    if (rebindPending)
    {
        rebindPending = false;
        Rebind();
    }
}

void Animator::MoveRoot(float deltaTime)
{
    const AnimatorRootMotion& motion = playback.GetRootMotion();
    Transform& transform = GetTransform();
    Quaternion rotation = transform.GetRotation();
    // The playback gives the step in the object's own space; it is turned by the rotation held
    // before this pass's yaw is added. The results are stored in members before the AnimatorMove
    // hook runs, so a script can read them there.
    deltaPosition = rotation * motion.localDeltaPosition;
    deltaRotation = Quaternion::AngleAxis(motion.deltaYaw, Vector3::Up);
    // Multiplying from the left turns about the world's up axis, even when the object is tilted.
    rootRotation = deltaRotation * rotation;
    rootPosition = transform.GetPosition() + deltaPosition;
    // A step of 0.05 metres in 0.02 seconds is 2.5 metres a second; a pass with no time gives zero
    // instead of a division by zero.
    velocity = deltaTime > 0.0f ? deltaPosition / deltaTime : Vector3::Zero;
    bool handled = ComponentHooks::AnimatorMove(GetGameObject());
    // A hook that handled the move replaces the built-in motion, even with applyRootMotion on.
    if (!handled && applyRootMotion)
        ApplyBuiltinRootMotion();
}

void Animator::ApplyBuiltinRootMotion()
{
    Rigidbody* body = GetGameObject().GetComponent<Rigidbody>();
    if (!body || !body->IsEnabled())
    {
        GetTransform().SetPositionAndRotation(rootPosition, rootRotation);
        return;
    }
    if (body->IsKinematic())
    {
        body->MovePosition(rootPosition);
        body->MoveRotation(rootRotation);
        return;
    }
    // Without elapsed time the velocity is zero, and setting it would stop a moving body dead.
    if (!(lastDelta > 0.0f))
        return;
    // A walk animates no height: gravity and the ground keep the body's vertical speed.
    Vector3 move = velocity;
    // A body falling at 3 metres a second keeps that speed through a walk, while a jump clip that
    // rises 0.1 metres in 0.02 seconds sets 5 metres a second upwards.
    if (std::abs(deltaPosition.y) < NoVerticalMotion)
        move.y = body->GetVelocity().y;
    body->SetVelocity(move);
    body->SetRotation(rootRotation);
}

void Animator::Bind()
{
    BindBones();
    MakeBehaviours();
    // Set even when no skeleton was found; skeletonMissing keeps track of that case.
    bound = true;
}

void Animator::BindBones()
{
    // A bone bound again keeps the rest it was first bound in: a rebind after a ride, where a seat
    // or a bicycle posed him, must not take that pose for the one every state starts from.
    std::vector<BoundBone> previous = std::move(bones);
    bones.clear();
    // -1 marks a body part without a bone, and the readers of humanBones test for it.
    humanBones.fill(-1);
    clipBones.clear();
    Transform* root = FindSkeleton();
    skeleton = Ref<Transform>(root);
    skeletonMissing = !root;
    if (!root)
    {
        // The body may come later in the same frame (a model copied in below a new figure): the
        // next evaluation looks again.
        return;
    }
    if (avatar)
    {
        // Avatar bones, body parts and clip tracks may name the same path. BindBone returns the
        // existing slot for a path it knows, so the three share one entry and one pose value.
        for (const AvatarBone& bone : avatar->bones)
            BindBone(bone.path);
        for (int i = 0; i < HumanBoneCount; ++i)
            if (!avatar->humanBones[i].empty())
                humanBones[i] = BindBone(avatar->humanBones[i]);
    }
    if (const AnimatorController* controller = GetController())
    {
        // Indexed by layer, state and track, in step with the controller's own lists. A state
        // without a clip keeps an empty list.
        clipBones.resize(controller->layers.size());
        for (std::size_t l = 0; l < controller->layers.size(); ++l)
        {
            const AnimatorLayer& layer = controller->layers[l];
            clipBones[l].resize(layer.states.size());
            for (std::size_t s = 0; s < layer.states.size(); ++s)
            {
                // A track with an empty path, or with no bone found, still takes its place as -1,
                // so that entry t stays matched to track t when PoseState samples.
                if (const AnimationClip* clip = layer.states[s].clip.get())
                    for (const ClipTrack& track : clip->tracks)
                        clipBones[l][s].push_back(track.path.empty() ? -1 : BindBone(track.path));
            }
        }
    }
    // Matched by transform, not by path, because a swapped model can have another transform at the
    // same path. A knee first bound at 0 degrees and rebound while a seat holds it at 90 keeps 0
    // as its rest.
    for (BoundBone& bone : bones)
        for (const BoundBone& before : previous)
            if (before.transform.Get() == bone.transform.Get())
            {
                bone.rest = before.rest;
                break;
            }
    MarkAnimatedBones();
    // The three buffers share the slots of bones, so their sizes must change together with it.
    pose.resize(bones.size());
    statePose.resize(bones.size());
    nextPose.resize(bones.size());
}

// Each evaluation writes the humanoid bones, which the stand-in poses, IK and ragdoll blends all
// work on, and the bones the clips animate; any other bone (a weapon placeholder) keeps what the
// game sets on it, and costs nothing.
void Animator::MarkAnimatedBones()
{
    for (int bone : humanBones)
        if (bone >= 0)
            bones[bone].animated = true;
    for (const auto& layer : clipBones)
        for (const auto& state : layer)
            for (int bone : state)
                if (bone >= 0)
                    bones[bone].animated = true;
}

int Animator::BindBone(const std::string& path)
{
    for (std::size_t i = 0; i < bones.size(); ++i)
        if (bones[i].path == path)
            return static_cast<int>(i);
    Transform* transform = skeleton ? skeleton->Find(path) : nullptr;
    if (!transform)
    {
        Log::Error("Animator on '", GetGameObject().GetName(), "': no bone '", path,
                   "' below the object, leaving it unposed");
        return -1;
    }
    // The rest is whatever the transform holds at this moment; BindBones puts an earlier one back
    // where it has it.
    bones.push_back({path, Ref<Transform>(transform), RestOf(*transform)});
    return static_cast<int>(bones.size()) - 1;
}

// Bone paths start at the object holding the skeleton: the animator's own, or a model below it
// (a body copied in as a child, a skin swapped in), the nearest one first.
Transform* Animator::FindSkeleton()
{
    if (!avatar || avatar->bones.empty())
        return &GetTransform();
    const std::string& top = avatar->bones.front().path;
    // The search goes level by level, so a model directly below the object is found before one
    // nested deeper.
    std::vector<Transform*> level{&GetTransform()};
    while (!level.empty())
    {
        std::vector<Transform*> below;
        for (Transform* at : level)
        {
            if (at->Find(top))
                return at;
            for (std::size_t i = 0; i < at->GetChildCount(); ++i)
                below.push_back(&at->GetChild(i));
        }
        level = std::move(below);
    }
    return nullptr;
}

void Animator::MakeBehaviours()
{
    behaviours.clear();
    stateBehaviours.clear();
    machineBehaviours.clear();
    const AnimatorController* controller = GetController();
    if (!controller)
        return;
    auto make = [&](const AnimatorBehaviourEntry& entry, const std::string& owner) {
        std::unique_ptr<StateMachineBehaviour> behaviour = StateMachineBehaviour::Create(entry.type);
        if (!behaviour)
            Log::Error("Animator on '", GetGameObject().GetName(), "': behaviour '", entry.type, "' of '",
                       owner, "' is of no registered type, skipping it");
        else if (entry.fields.IsObject())
        {
            // Behaviours carry plain values; a reference has nothing in a controller to point at.
            LoadReport report("controller " + controller->name);
            FieldReader reader(entry.fields, entry.type + " on '" + owner + "'", report, nullptr);
            behaviour->Reflect(reader);
            reader.ReportUnknown({});
        }
        // An unknown type is stored as a null entry, so the returned slot is valid either way;
        // ForEachBehaviour passes over nulls.
        behaviours.push_back(std::move(behaviour));
        return static_cast<int>(behaviours.size()) - 1;
    };
    stateBehaviours.resize(controller->layers.size());
    machineBehaviours.resize(controller->layers.size());
    for (std::size_t l = 0; l < controller->layers.size(); ++l)
    {
        const AnimatorLayer& layer = controller->layers[l];
        machineBehaviours[l].resize(layer.machines.size());
        for (std::size_t m = 0; m < layer.machines.size(); ++m)
            for (const AnimatorBehaviourEntry& entry : layer.machines[m].behaviours)
                machineBehaviours[l][m].push_back(make(entry, layer.machines[m].fullPath));
        stateBehaviours[l].resize(layer.states.size());
        for (std::size_t s = 0; s < layer.states.size(); ++s)
        {
            const AnimatorState& state = layer.states[s];
            std::vector<int>& told = stateBehaviours[l][s];
            for (const AnimatorBehaviourEntry& entry : state.behaviours)
                told.push_back(make(entry, state.fullPath));
            // The state's own behaviours come first, then its machines' from the end of
            // machinePath to its start: a path of 0, 2 adds those of machine 2 and then of machine
            // 0. Only slots are copied, so the states of a machine share one behaviour object and
            // its fields.
            for (auto machine = state.machinePath.rbegin(); machine != state.machinePath.rend(); ++machine)
                told.insert(told.end(), machineBehaviours[l][*machine].begin(),
                            machineBehaviours[l][*machine].end());
        }
    }
}

// Turns slots into behaviours and runs the call on each one that exists, through
// ComponentHooks::Guard. A behaviour that swaps the controller during Update does not disturb this
// loop, because the swap is put off until the evaluation ends.
template <typename Call>
void Animator::ForEachBehaviour(const std::vector<int>& slots, const char* what, Call call)
{
    for (int slot : slots)
        if (StateMachineBehaviour* behaviour = behaviours[slot].get())
            ComponentHooks::Guard(*this, what, [&] { call(*behaviour); });
}

void Animator::StateEntered(int layer, int state, const AnimatorStateInfo& info)
{
    ForEachBehaviour(stateBehaviours[layer][state], "OnStateEnter",
                     [&](StateMachineBehaviour& b) { b.OnStateEnter(*this, info, layer); });
}

void Animator::StateUpdated(int layer, int state, const AnimatorStateInfo& info)
{
    ForEachBehaviour(stateBehaviours[layer][state], "OnStateUpdate",
                     [&](StateMachineBehaviour& b) { b.OnStateUpdate(*this, info, layer); });
}

void Animator::StateExited(int layer, int state, const AnimatorStateInfo& info)
{
    ForEachBehaviour(stateBehaviours[layer][state], "OnStateExit",
                     [&](StateMachineBehaviour& b) { b.OnStateExit(*this, info, layer); });
}

void Animator::MachineEntered(int layer, int machine)
{
    // The same number StringToHash gives for the machine's full path, so a behaviour can compare
    // against that.
    int hash = AnimatorHash::FromName(GetController()->layers[layer].machines[machine].fullPath);
    ForEachBehaviour(machineBehaviours[layer][machine], "OnStateMachineEnter",
                     [&](StateMachineBehaviour& b) { b.OnStateMachineEnter(*this, hash); });
}

void Animator::MachineExited(int layer, int machine)
{
    int hash = AnimatorHash::FromName(GetController()->layers[layer].machines[machine].fullPath);
    ForEachBehaviour(machineBehaviours[layer][machine], "OnStateMachineExit",
                     [&](StateMachineBehaviour& b) { b.OnStateMachineExit(*this, hash); });
}

void Animator::EventPassed(int, const AnimatorStateEvent& event, const AnimatorStateInfo&)
{
    std::string what = "animation event " + event.method;
    bool heard = false;
    // A clip's events are the figure's own: a script switched off for a while (the hero's driver while
    // he rides) still hears the clips it asked for, as the get-in's call for the seat pose.
    ComponentHooks::ForEachAttached(GetGameObject(), what.c_str(), [&](Component& component) {
        // The event goes to each attached component that offers the method, not just to the first.
        if (const MethodList::Call* call = MethodList::For(component).Find(event.method))
        {
            heard = true;
            (*call)(component, event.argument);
        }
    });
    // An event without a receiver is logged once per method name, or a looping clip would repeat
    // the error on each pass.
    if (heard || std::find(unheardEvents.begin(), unheardEvents.end(), event.method) != unheardEvents.end())
        return;
    unheardEvents.push_back(event.method);
    Log::Error("Animator on '", GetGameObject().GetName(), "': animation event '", event.method,
               "' has no receiver among the object's components");
}

void Animator::WritePose()
{
    if (bones.empty())
        return;
    for (std::size_t i = 0; i < bones.size(); ++i)
        pose[i] = bones[i].rest;
    for (int layer = 0; layer < GetLayerCount(); ++layer)
    {
        float weight = layer == 0 ? 1.0f : layerWeights[layer];
        if (weight <= 0.0f)
            continue;
        // The layer is posed on top of the result so far, so bones it does not animate blend with
        // themselves and stay put. With weight 0.25, a bone at 10 degrees below and 30 in the
        // layer ends at 15.
        PoseLayer(layer, pose, statePose);
        for (std::size_t i = 0; i < bones.size(); ++i)
            pose[i] = weight >= 1.0f ? statePose[i] : Blend(pose[i], statePose[i], weight);
    }
    for (std::size_t i = 0; i < bones.size(); ++i)
    {
        if (!bones[i].animated)
            continue;
        if (Transform* transform = bones[i].transform.Get())
        {
            transform->SetLocalPosition(pose[i].position);
            transform->SetLocalEulerAngles(pose[i].euler);
            transform->SetLocalScale(pose[i].scale);
        }
    }
}

// After the pose, so the goals bend what the states animated; the next evaluation poses afresh.
void Animator::SolveIK()
{
    for (const IKLimb& limb : IKLimbs)
    {
        const Goal& goal = goals[static_cast<int>(limb.goal)];
        Transform* upper = GetBoneTransform(limb.upper);
        Transform* lower = GetBoneTransform(limb.lower);
        Transform* end = GetBoneTransform(limb.end);
        if (!upper || !lower || !end)
            continue;
        if (goal.positionWeight > 0.0f)
        {
            const HintGoal& hint = hints[static_cast<int>(limb.hint)];
            HumanIK::Reach({*upper, *lower, *end}, goal.position, goal.positionWeight, hint.position,
                           hint.positionWeight);
        }
        // The turn follows the reach, because bending the upper bones carries the end bone's
        // rotation along.
        if (goal.rotationWeight > 0.0f)
            HumanIK::Turn(*end, goal.rotation, goal.rotationWeight);
    }
    if (lookAtWeights[0] > 0.0f)
        HumanIK::LookAt(GetBoneTransform(HumanBodyBones::Head), GetBoneTransform(HumanBodyBones::Chest),
                        lookAtPosition, lookAtWeights);
}

void Animator::PoseLayer(int layer, const std::vector<BoneValues>& base, std::vector<BoneValues>& out)
{
    // A layer with no current state hands back the pose it was given, so blending it in changes
    // nothing.
    out = base;
    int current = playback.GetCurrentState(layer);
    if (current < 0)
        return;
    PoseState(layer, current, playback.GetCurrentStateInfo(layer).normalizedTime, out);
    int next = playback.GetNextState(layer);
    if (next < 0)
        return;
    // The next state starts from the same base as the current one, not from its result, so the two
    // poses stay independent. At progress 0.25, 20 and 60 degrees blend to 30.
    nextPose = base;
    PoseState(layer, next, playback.GetNextStateInfo(layer).normalizedTime, nextPose);
    float t = playback.GetTransitionProgress(layer);
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = Blend(out[i], nextPose[i], t);
}

void Animator::PoseState(int layer, int stateIndex, float normalizedTime, std::vector<BoneValues>& values)
{
    const AnimatorState& state = GetController()->layers[layer].states[stateIndex];
    if (state.clip)
    {
        // At normalized time 2.25 a looping state shows 0.25 and any other holds its end at 1; for
        // a clip of 2 seconds that samples 0.5 and 2 seconds.
        float shown = state.loop ? Mathf::Repeat(normalizedTime, 1.0f) : Mathf::Clamp01(normalizedTime);
        const std::vector<int>& trackBones = clipBones[layer][stateIndex];
        for (std::size_t t = 0; t < trackBones.size(); ++t)
            if (trackBones[t] >= 0)
                state.clip->Sample(state.clip->tracks[t], shown * state.clip->length, values[trackBones[t]]);
        return;
    }
    // States without a clip get a made-up pose, which needs the humanoid bones to act on.
    if (!IsHuman())
        return;
    float stateSpeed = state.speed;
    if (state.speedParameter >= 0)
        stateSpeed *= playback.Parameters().ValueAt(state.speedParameter).floatValue;
    // Pace is the ground speed as a size without direction: a root velocity of 1.5 played at speed
    // -2 gives 3. The pose time is passed on in seconds and is not wrapped here.
    float pace = state.rootVelocity.Magnitude() * std::abs(stateSpeed * speed);
    StandInOffsets offsets = StandInPoser::Pose(state.pose, normalizedTime * state.length, pace);
    // The offsets are added to the rest or the layer below, so a body part without a bone is
    // simply left out.
    for (int bone = 0; bone < HumanBoneCount; ++bone)
        if (humanBones[bone] >= 0)
            values[humanBones[bone]].euler += offsets.euler[bone];
    if (int hips = humanBones[static_cast<int>(HumanBodyBones::Hips)]; hips >= 0)
        values[hips].position += offsets.hips;
}
