#pragma once

#include "engine/animation/AnimationClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// How a legacy clip plays: as the clip says, once (holding its last pose, then stopping), or looping.
enum class AnimationWrapMode
{
    Default,
    Once,
    Loop,
};

// The legacy clip player: plays one clip of transform curves on the object and its children, with
// no state machine (a prop that sways until it breaks loose). The empty path animates the object
// itself. It advances in OnUpdate with the scaled delta.
//
// Documents set "clips" (names for AnimationAssets), "clip" (the default, else the first),
// "playAutomatically" and "wrapMode".
class Animation : public Component
{
public:
    void Reflect(FieldVisitor& visitor) override;

    void AddClip(std::shared_ptr<const AnimationClip> clip);
    const AnimationClip* GetClip(std::string_view name) const;
    void SetWrapMode(AnimationWrapMode mode) { wrapMode = mode; }
    AnimationWrapMode GetWrapMode() const { return wrapMode; }

    // Starts a clip from its beginning, also the one already playing; false (logged) for a name
    // it does not hold.
    bool Play();
    bool Play(std::string_view name);
    bool Play(std::string_view name, AnimationWrapMode mode);
    void Stop(); // the pose stays where it is
    bool IsPlaying() const { return playing != nullptr; }
    bool IsPlaying(std::string_view name) const { return playing && playing->name == name; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    void Sample();
    bool Loops() const;

    std::vector<std::string> clipNames;
    std::string defaultClipName;
    bool playAutomatically = true;
    AnimationWrapMode wrapMode = AnimationWrapMode::Default;

    std::vector<std::shared_ptr<const AnimationClip>> clips;
    const AnimationClip* playing = nullptr;
    AnimationWrapMode playingMode = AnimationWrapMode::Default;
    std::vector<Ref<Transform>> trackTargets; // per track of the playing clip
    float time = 0.0f; // seconds since the clip started
};
