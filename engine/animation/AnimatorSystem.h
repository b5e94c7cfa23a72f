#pragma once

#include "engine/core/Runtime.h"

#include <array>
#include <vector>

class Animator;
enum class AnimatorUpdateMode;

// Evaluates the run's enabled animators where their update mode puts them: Physics ones in each
// physics step (after OnFixedUpdate, before the world step) with the fixed delta; Normal ones after
// OnUpdate with the scaled delta; Unscaled ones right after those with the unscaled delta. Within a
// mode, in the order they were enabled. A runtime service; animators add themselves when enabled.
class AnimatorSystem
{
public:
    explicit AnimatorSystem(Runtime& runtime);
    ~AnimatorSystem();
    AnimatorSystem(const AnimatorSystem&) = delete;
    AnimatorSystem& operator=(const AnimatorSystem&) = delete;

    void Add(Animator& animator);
    void Remove(Animator& animator);
    int Count() const;

private:
    static constexpr int ModeCount = 3;

    void Run(AnimatorUpdateMode mode);

    Runtime& runtime;
    Runtime::PhaseHandle fixedPhase;
    Runtime::PhaseHandle framePhase;
    // Null where an animator left during a pass; compacted after it.
    std::array<std::vector<Animator*>, ModeCount> animators;
    std::array<bool, ModeCount> holes{};
};
