/*
 * Plays a named clip at the animator's position whenever its state is entered, by way of the
 * registered PointSoundManager.
 */
#include "game/core/PlaySoundOnAnimation.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Transform.h"
#include "game/core/PointSoundManager.h"

// The comma expression turns the registration call into a value for the constant.
static const bool playSoundOnAnimationType =
    (StateMachineBehaviour::Register<PlaySoundOnAnimation>("PlaySoundOnAnimation"), true);

void PlaySoundOnAnimation::Reflect(FieldVisitor& visitor)
{
    visitor.Field("sound", sound);
}

void PlaySoundOnAnimation::OnStateEnter(Animator& animator, const AnimatorStateInfo&, int)
{
    // PlaySound applies no volume of its own, so the current one is passed in; the null prefab
    // selects the manager's default audio object.
    if (PointSoundManager* sounds = PointSoundManager::Instance())
        sounds->PlaySound(AudioSystem::Of(animator).GetClip(sound), animator.GetTransform().GetPosition(),
                          sounds->GetCurrentVolume(), nullptr);
}
