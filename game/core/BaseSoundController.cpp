/*
 * Sets an audio source's volume from a factor of its own and the player's settings. OnCreate looks
 * the source up, applies the current value and then subscribes Apply to one of two channels, so
 * later values take the same path as the first.
 */
#include "game/core/BaseSoundController.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "game/core/SoundManager.h"

static const bool baseSoundControllerType =
    ComponentTypes::Register<BaseSoundController>("BaseSoundController");

void BaseSoundController::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("VolumeEffect", VolumeEffect);
    visitor.Field("IsInGameSound", IsInGameSound);
    visitor.Field("IsMusicPlayer", IsMusicPlayer);
}

void BaseSoundController::OnCreate()
{
    SoundManager& sound = SoundManager::Instance();
    source = GetGameObject().GetComponent<AudioSource>();
    Apply(sound.GetSoundValue());
    Event<float>& channel = IsInGameSound ? sound.GameSoundChanged : sound.SoundChanged;
    channel.Add(*this, [this](float value) { Apply(value); });
}

void BaseSoundController::Apply(float effects)
{
    // Without a live source the value is dropped.
    AudioSource* target = source.Get();
    if (!target)
        return;
    // A VolumeEffect of 0.5 and an effects value of 0.8 give 0.4; a music value of 0.5 then halves
    // that to 0.2.
    float volume = VolumeEffect * effects;
    if (IsMusicPlayer)
        volume *= SoundManager::Instance().GetMusicValue();
    target->SetVolume(volume);
}
