/*
 * Plays a sound of a configured kind at the animator's position when its state is entered.
 */
#include "game/core/PlaySoundTypeOnAnimation.h"

#include "engine/animation/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Transform.h"
#include "game/core/PointSoundManager.h"

static const bool playSoundTypeOnAnimationType =
    (StateMachineBehaviour::Register<PlaySoundTypeOnAnimation>("PlaySoundTypeOnAnimation"), true);

void PlaySoundTypeOnAnimation::Reflect(FieldVisitor& visitor)
{
    visitor.Field("soundType", soundType);
}

void PlaySoundTypeOnAnimation::OnStateEnter(Animator& animator, const AnimatorStateInfo&, int)
{
    // The manager picks the clip and volume among its configurations of this kind. Without a
    // manager the state is entered silently, apart from the error Instance logs.
    if (PointSoundManager* sounds = PointSoundManager::Instance())
        sounds->PlaySoundAtPoint(animator.GetTransform().GetPosition(), soundType);
}
