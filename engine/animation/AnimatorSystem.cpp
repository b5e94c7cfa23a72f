/*
 * Keeps a list of animators per update mode and runs each list from a runtime phase with the delta
 * of its mode. Remove only blanks entries, so indices hold while a pass is running, and Run
 * compacts the list once its pass is over.
 */
#include "engine/animation/AnimatorSystem.h"

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"

#include <algorithm>

AnimatorSystem::AnimatorSystem(Runtime& runtime) : runtime(runtime)
{
    fixedPhase = runtime.AddPhase(FrameSlot::FixedAnimators, "AnimatorSystem",
                                  [this] { Run(AnimatorUpdateMode::Physics); });
    framePhase = runtime.AddPhase(FrameSlot::FrameAnimators, "AnimatorSystem", [this] {
        Run(AnimatorUpdateMode::Normal);
        Run(AnimatorUpdateMode::Unscaled);
    });
}

AnimatorSystem::~AnimatorSystem()
{
    runtime.RemovePhase(fixedPhase);
    runtime.RemovePhase(framePhase);
}

void AnimatorSystem::Add(Animator& animator)
{
    std::vector<Animator*>& list = animators[static_cast<int>(animator.GetUpdateMode())];
    if (std::find(list.begin(), list.end(), &animator) == list.end())
        list.push_back(&animator);
}

void AnimatorSystem::Remove(Animator& animator)
{
    // All the lists are searched, as the animator's mode may have changed since Add chose a list
    // by it.
    for (int mode = 0; mode < ModeCount; ++mode)
        for (Animator*& entry : animators[mode])
            if (entry == &animator)
            {
                entry = nullptr;
                holes[mode] = true;
            }
}

int AnimatorSystem::Count() const
{
    int count = 0;
    for (const auto& list : animators)
        count += static_cast<int>(
            std::count_if(list.begin(), list.end(), [](Animator* a) { return a != nullptr; }));
    return count;
}

void AnimatorSystem::Run(AnimatorUpdateMode mode)
{
    int index = static_cast<int>(mode);
    float delta = mode == AnimatorUpdateMode::Physics    ? Time::FixedDeltaTime()
                  : mode == AnimatorUpdateMode::Unscaled ? Time::UnscaledDeltaTime()
                                                         : Time::DeltaTime();
    // Animators enabled during the pass wait for the next one.
    std::size_t count = animators[index].size();
    // By index, not iterator: an Update that enables an animator can grow the vector and move its
    // storage. Entries are read afresh, so one blanked earlier in the pass is skipped.
    for (std::size_t i = 0; i < count; ++i)
        if (Animator* animator = animators[index][i])
            animator->Update(delta);
    if (holes[index])
    {
        std::erase(animators[index], nullptr);
        holes[index] = false;
    }
}
