#pragma once

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorPlayback.h"
#include "engine/animation/Avatar.h"
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Where in the frame an animator is evaluated. The hero runs in the physics step, after every
// OnFixedUpdate and before the world step, so its root motion sets the body's velocity for that
// very step; NPCs and vehicles run per frame after OnUpdate; UI panels and the shop's preview
// figure run per frame on unscaled time, so they animate while the game is paused.
enum class AnimatorUpdateMode
{
    Normal,
    Physics,
    Unscaled,
};

// Kept and copied for the figures' owners; headless there is no view, so every figure animates.
enum class AnimatorCullingMode
{
    AlwaysAnimate,
    CullUpdateTransforms,
    CullCompletely,
};

enum class AvatarIKGoal
{
    LeftFoot,
    RightFoot,
    LeftHand,
    RightHand,
};

enum class AvatarIKHint
{
    LeftKnee,
    RightKnee,
    LeftElbow,
    RightElbow,
};

// One parameter write, as the recording wrapper sees it (AnimatorRecorder).
struct AnimatorParameterWrite
{
    int id = 0;
    AnimatorParameterType type = AnimatorParameterType::Float;
    AnimatorValue value;    // as written; a trigger set (true) or reset (false)
    float dampTime = 0.0f;  // a damped float: value is the target
    float deltaTime = 0.0f; // and this the caller's delta
};

// Plays a controller on its object. Each evaluation (see AnimatorUpdateMode) runs the controller
// (AnimatorPlayback), tells the state behaviours, calls the animation events' methods on the
// object's components, moves the root, calls OnAnimatorIK, and poses the bones: from the states'
// clips, or, for a state without one on a humanoid avatar, the stand-in poses; then bends them
// toward the IK goals.
//
// The avatar's bone paths (and the clips') start at the object, or at the nearest model below it
// that holds the avatar's top bone, so an animator can drive a body copied in as its child; a
// body that arrives after the animator was bound is found at the next evaluation.
//
// Root motion: OnAnimatorMove on any component of the object replaces the built-in move and reads
// GetDeltaPosition(), GetDeltaRotation() and GetRootRotation(); without one, and with
// applyRootMotion, the animator sets a dynamic body's velocity (its vertical speed kept unless the
// motion climbs or sinks) and rotation, moves a kinematic one, or else moves the transform. Bone writes made
// in OnLateUpdate stay until the next evaluation.
//
// Documents set "controller" and "avatar" by name (AnimationAssets), "applyRootMotion",
// "updateMode", "cullingMode" and "speed".
class Animator : public Component, private AnimatorCallbacks
{
public:
    static int StringToHash(std::string_view name);

    Event<const AnimatorParameterWrite&> ParameterWritten; // every parameter write, for recorders

    void Reflect(FieldVisitor& visitor) override;

    // The controller and the skeleton. A swap at run time starts the new controller at its entry
    // with default parameters; the behaviours of the old one are dropped.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    void SetController(std::string_view name); // from AnimationAssets
    const AnimatorController* GetController() const { return playback.GetController(); }
    const std::shared_ptr<const AnimatorController>& GetSharedController() const
    {
        return playback.GetSharedController();
    }
    void SetAvatar(std::shared_ptr<const Avatar> avatar); // binds the bones again
    const std::shared_ptr<const Avatar>& GetAvatar() const { return avatar; }
    bool IsHuman() const { return avatar && avatar->IsHuman(); }
    // A controller is set and the animator has been bound on an active object.
    bool IsInitialized() const { return bound && playback.GetController(); }

    // Parameters, by id (StringToHash, once) or by name.
    float GetFloat(int id) const { return playback.Parameters().GetFloat(id); }
    int GetInteger(int id) const { return playback.Parameters().GetInteger(id); }
    bool GetBool(int id) const { return playback.Parameters().GetBool(id); }
    void SetFloat(int id, float value);
    // Smooths toward the value over dampTime seconds with the caller's delta.
    void SetFloat(int id, float value, float dampTime, float deltaTime);
    void SetInteger(int id, int value);
    void SetBool(int id, bool value);
    void SetTrigger(int id);
    void ResetTrigger(int id);
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    void SetFloat(std::string_view name, float value, float dampTime, float deltaTime)
    {
        SetFloat(StringToHash(name), value, dampTime, deltaTime);
    }
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    bool HasParameter(int id) const { return playback.Parameters().Has(id); }

    // What each layer plays.
    int GetLayerCount() const { return playback.LayerCount(); }
    int GetLayerIndex(std::string_view layerName) const;
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight); // layer 0 always plays at full weight
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const
    {
        return playback.GetCurrentStateInfo(layer);
    }
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const { return playback.GetNextStateInfo(layer); }
    bool IsInTransition(int layer) const { return playback.IsInTransition(layer); }
    // Seconds of the clip the layer's current state plays; a state without a clip is its own
    // timeline, so its length; 0 before the layer plays anything.
    float GetCurrentClipLength(int layer) const;

    // Control.
    float GetSpeed() const { return speed; }
    void SetSpeed(float value); // negative plays backward
    bool GetApplyRootMotion() const { return applyRootMotion; }
    void SetApplyRootMotion(bool value) { applyRootMotion = value; }
    AnimatorUpdateMode GetUpdateMode() const { return updateMode; }
    void SetUpdateMode(AnimatorUpdateMode mode);
    AnimatorCullingMode GetCullingMode() const { return cullingMode; }
    void SetCullingMode(AnimatorCullingMode mode) { cullingMode = mode; }
    // Finds the bones again (after they were re-parented or swapped) and restarts the controller.
    void Rebind();
    // Back to the entry states with default parameters; the bones stay bound.
    void ResetToEntry();
    // Takes the controller, avatar, root-motion switch, update and culling modes and speed.
    void CopyFrom(const Animator& other);
    // One evaluation with this delta, outside the frame's own (an update mode's phase calls it).
    void Update(float deltaTime);

    // Root motion of the last evaluation, in world space.
    const Vector3& GetDeltaPosition() const { return deltaPosition; }
    const Quaternion& GetDeltaRotation() const { return deltaRotation; }
    const Quaternion& GetRootRotation() const { return rootRotation; }
    const Vector3& GetRootPosition() const { return rootPosition; }
    const Vector3& GetVelocity() const { return velocity; } // deltaPosition ÷ delta
    // The move the animator makes when no OnAnimatorMove replaces it; also callable from one.
    void ApplyBuiltinRootMotion();

    // Inverse kinematics goals, set in OnAnimatorIK and kept until changed. After each pose they
    // bend the humanoid bones (HumanIK): limbs reach for their goals toward their hints, hands and
    // feet turn, the head and chest look at the point; the goals stay readable for tests.
    void SetLookAtWeight(float weight, float bodyWeight = 0.0f, float headWeight = 1.0f,
                         float eyesWeight = 0.0f, float clampWeight = 0.5f);
    void SetLookAtPosition(const Vector3& position) { lookAtPosition = position; }
    const Vector3& GetLookAtPosition() const { return lookAtPosition; }
    // weight, body, head, eyes, clamp
    const std::array<float, 5>& GetLookAtWeights() const { return lookAtWeights; }
    void SetIKPosition(AvatarIKGoal goal, const Vector3& position) { GoalOf(goal).position = position; }
    void SetIKPositionWeight(AvatarIKGoal goal, float weight) { GoalOf(goal).positionWeight = weight; }
    void SetIKRotation(AvatarIKGoal goal, const Quaternion& rotation) { GoalOf(goal).rotation = rotation; }
    void SetIKRotationWeight(AvatarIKGoal goal, float weight) { GoalOf(goal).rotationWeight = weight; }
    void SetIKHintPosition(AvatarIKHint hint, const Vector3& position) { HintOf(hint).position = position; }
    void SetIKHintPositionWeight(AvatarIKHint hint, float weight) { HintOf(hint).positionWeight = weight; }
    Vector3 GetIKPosition(AvatarIKGoal goal) const { return goals[static_cast<int>(goal)].position; }
    float GetIKPositionWeight(AvatarIKGoal goal) const
    {
        return goals[static_cast<int>(goal)].positionWeight;
    }
    Quaternion GetIKRotation(AvatarIKGoal goal) const { return goals[static_cast<int>(goal)].rotation; }
    float GetIKRotationWeight(AvatarIKGoal goal) const
    {
        return goals[static_cast<int>(goal)].rotationWeight;
    }
    Vector3 GetIKHintPosition(AvatarIKHint hint) const { return hints[static_cast<int>(hint)].position; }
    float GetIKHintPositionWeight(AvatarIKHint hint) const
    {
        return hints[static_cast<int>(hint)].positionWeight;
    }

    // The transform of a humanoid bone, or null when the avatar lacks it or it was not found.
    Transform* GetBoneTransform(HumanBodyBones bone) const;

    // Every behaviour of a kind on this animator's states and machines: one instance per animator,
    // made when it is bound to its controller.
    template <typename T> std::vector<T*> GetBehaviours() const;
    template <typename T> T* GetBehaviour() const;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Goal
    {
        Vector3 position;
        Quaternion rotation;
        float positionWeight = 0.0f;
        float rotationWeight = 0.0f;
    };
    struct HintGoal
    {
        Vector3 position;
        float positionWeight = 0.0f;
    };
    struct BoundBone
    {
        std::string path;
        Ref<Transform> transform;
        BoneValues rest;
        bool animated = false; // a humanoid bone or a clip's: each evaluation writes it
    };

    // AnimatorCallbacks
    void StateEntered(int layer, int state, const AnimatorStateInfo& info) override;
    void StateUpdated(int layer, int state, const AnimatorStateInfo& info) override;
    void StateExited(int layer, int state, const AnimatorStateInfo& info) override;
    void MachineEntered(int layer, int machine) override;
    void MachineExited(int layer, int machine) override;
    void EventPassed(int layer, const AnimatorStateEvent& event, const AnimatorStateInfo& info) override;

    template <typename Call>
    void ForEachBehaviour(const std::vector<int>& slots, const char* what, Call call);
    void Bind();
    void BindBones();
    void MakeBehaviours();
    int BindBone(const std::string& path);
    Transform* FindSkeleton();
    void FindLateSkeleton();
    void ResolveNamedAssets();
    void ApplyPending();
    void MoveRoot(float deltaTime);
    void WritePose();
    void SolveIK();
    void MarkAnimatedBones();
    void PoseLayer(int layer, const std::vector<BoneValues>& base, std::vector<BoneValues>& out);
    void PoseState(int layer, int state, float normalizedTime, std::vector<BoneValues>& pose);
    void Written(const AnimatorParameterWrite& write);
    Goal& GoalOf(AvatarIKGoal goal) { return goals[static_cast<int>(goal)]; }
    HintGoal& HintOf(AvatarIKHint hint) { return hints[static_cast<int>(hint)]; }

    // Fields
    std::string controllerName;
    std::string avatarName;
    bool applyRootMotion = false;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    AnimatorCullingMode cullingMode = AnimatorCullingMode::AlwaysAnimate;
    float speed = 1.0f;

    // State
    AnimatorPlayback playback;
    std::shared_ptr<const Avatar> avatar;
    std::vector<float> layerWeights;
    std::vector<std::unique_ptr<StateMachineBehaviour>> behaviours; // null where the type is unknown
    // Per layer: per state, the behaviours it tells (its own, then its machines' from the inside
    // out); per machine, the machine's own.
    std::vector<std::vector<std::vector<int>>> stateBehaviours;
    std::vector<std::vector<std::vector<int>>> machineBehaviours;
    std::vector<std::string> unheardEvents; // methods no component listed, logged once each
    Ref<Transform> skeleton;                // where the avatar's paths start
    bool skeletonMissing = false;
    bool skeletonReported = false; // a skeleton that never came is logged once
    std::vector<BoundBone> bones;
    std::array<int, HumanBoneCount> humanBones{};
    // Per layer, per state: the bone of each track of the state's clip (-1: not found).
    std::vector<std::vector<std::vector<int>>> clipBones;
    std::vector<BoneValues> pose;
    std::vector<BoneValues> statePose;
    std::vector<BoneValues> nextPose;
    Vector3 deltaPosition;
    Quaternion deltaRotation;
    Quaternion rootRotation;
    Vector3 rootPosition;
    Vector3 velocity;
    Vector3 lookAtPosition;
    std::array<float, 5> lookAtWeights{};
    std::array<Goal, 4> goals{};
    std::array<HintGoal, 4> hints{};
    float lastDelta = 0.0f;
    std::shared_ptr<const AnimatorController> pendingController;
    bool controllerPending = false;
    bool rebindPending = false;
    bool bound = false;
    bool evaluating = false;
};

template <typename T> std::vector<T*> Animator::GetBehaviours() const
{
    std::vector<T*> found;
    for (const auto& instance : behaviours)
        if (T* behaviour = dynamic_cast<T*>(instance.get()))
            found.push_back(behaviour);
    return found;
}

template <typename T> T* Animator::GetBehaviour() const
{
    for (const auto& instance : behaviours)
        if (T* behaviour = dynamic_cast<T*>(instance.get()))
            return behaviour;
    return nullptr;
}
