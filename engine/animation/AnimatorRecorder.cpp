/*
 * Listens to an animator's parameter writes from construction to destruction and appends them to
 * one vector in the order they come. The queries search it by name hash: the Last readers share a
 * search from the newest end, while WritesOf and Count go through it from the oldest.
 */
#include "engine/animation/AnimatorRecorder.h"

#include "engine/animation/AnimatorHash.h"

AnimatorRecorder::AnimatorRecorder(Animator& animator) : animator(animator)
{
    listener = animator.ParameterWritten.Add(
        [this](const AnimatorParameterWrite& write) { writes.push_back(write); });
}

// The listener captures this, so it has to be detached before the recorder goes. A null target
// leaves nothing to detach from.
AnimatorRecorder::~AnimatorRecorder()
{
    if (Animator* target = animator.Get())
        target->ParameterWritten.Remove(listener);
}

std::vector<AnimatorParameterWrite> AnimatorRecorder::WritesOf(std::string_view name) const
{
    int id = AnimatorHash::FromName(name);
    std::vector<AnimatorParameterWrite> found;
    for (const AnimatorParameterWrite& write : writes)
        if (write.id == id)
            found.push_back(write);
    return found;
}

int AnimatorRecorder::Count(std::string_view name) const
{
    return static_cast<int>(WritesOf(name).size());
}

float AnimatorRecorder::LastFloat(std::string_view name, float fallback) const
{
    const AnimatorParameterWrite* write = Last(name);
    return write ? write->value.floatValue : fallback;
}

int AnimatorRecorder::LastInteger(std::string_view name, int fallback) const
{
    const AnimatorParameterWrite* write = Last(name);
    return write ? write->value.intValue : fallback;
}

bool AnimatorRecorder::LastBool(std::string_view name, bool fallback) const
{
    const AnimatorParameterWrite* write = Last(name);
    return write ? write->value.boolValue : fallback;
}

// The pointer goes into writes, so a later write or a Clear can leave it dangling; callers read it
// at once.
const AnimatorParameterWrite* AnimatorRecorder::Last(std::string_view name) const
{
    int id = AnimatorHash::FromName(name);
    for (auto write = writes.rbegin(); write != writes.rend(); ++write)
        if (write->id == id)
            return &*write;
    return nullptr;
}
