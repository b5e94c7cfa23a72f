#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Ref.h"

#include <string_view>
#include <vector>

// Keeps every parameter write made to an animator while it lives: tests of the game's drivers
// check what they asked of the animator, not what the animator made of it.
//
//   AnimatorRecorder recorder(animator);
//   motor.Move(input);
//   EXPECT_EQ(recorder.LastFloat("Forward"), 0.5f);
class AnimatorRecorder
{
public:
    explicit AnimatorRecorder(Animator& animator);
    ~AnimatorRecorder();
    AnimatorRecorder(const AnimatorRecorder&) = delete;
    AnimatorRecorder& operator=(const AnimatorRecorder&) = delete;

    const std::vector<AnimatorParameterWrite>& Writes() const { return writes; }
    std::vector<AnimatorParameterWrite> WritesOf(std::string_view name) const;
    int Count(std::string_view name) const;
    // The value of the last write of the parameter; the fallback when it was never written.
    float LastFloat(std::string_view name, float fallback = 0.0f) const;
    int LastInteger(std::string_view name, int fallback = 0) const;
    bool LastBool(std::string_view name, bool fallback = false) const; // bools and triggers
    void Clear() { writes.clear(); }

private:
    const AnimatorParameterWrite* Last(std::string_view name) const;

    Ref<Animator> animator;
    Event<const AnimatorParameterWrite&>::ListenerId listener;
    std::vector<AnimatorParameterWrite> writes;
};
