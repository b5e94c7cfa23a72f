/*
 * Keeps one music player alive across scene loads and decides what its source plays. OnCreate
 * settles which copy survives and ties the survivor to volume changes and scene loads, and each
 * load works out again whether menu tracks may play. The fixed update then starts a track whenever
 * they may and the source is silent. The timed quest uses the same source and holds the radio off
 * meanwhile.
 */
#include "game/core/BackgroundMusic.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/core/Constants.h"
#include "game/core/PerformanceDetecting.h"
#include "game/core/RadioManager.h"
#include "game/core/ServiceSlot.h"
#include "game/core/SoundManager.h"
#include "game/core/SoundServices.h"

static const bool backgroundMusicType = ComponentTypes::Register<BackgroundMusic>("BackgroundMusic");

BackgroundMusic* BackgroundMusic::Instance()
{
    return FindInstance<BackgroundMusic>({InstanceKind::Registered, MissingInstance::Null});
}

void BackgroundMusic::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("Clips", Clips);
    visitor.Field("TimeQuestClip", TimeQuestClip);
    visitor.Field("MusicVolumeFactor", MusicVolumeFactor);
}

void BackgroundMusic::OnCreate()
{
    DecidePlayClips();
    if (SingleInstance<BackgroundMusic>::Exists())
    {
        // The menu's player came first; the game scene's copy is only there for runs that start in it.
        Object::Destroy(GetGameObject());
        return;
    }
    SceneManager& scenes = SceneManager::Get();
    scenes.MarkPersistent(GetGameObject());
    thisAudio = GetGameObject().GetComponent<AudioSource>();
    if (!thisAudio.Get())
        thisAudio = &GetGameObject().AddComponent<AudioSource>();
    SoundManager& sound = SoundManager::Instance();
    // The player's setting is scaled here and again on each change: 0.6 with the default factor of
    // 0.5 gives 0.3.
    thisAudio->SetVolume(sound.GetMusicValue() * MusicVolumeFactor);
    sound.MusicChanged.Add(*this, [this](float value) {
        if (AudioSource* source = thisAudio.Get())
            source->SetVolume(MusicVolumeFactor * value);
    });
    // The stop cuts off a track carried over from the menu. If the new scene is the menu too, the
    // next fixed update starts another track.
    scenes.SceneLoaded.Add(*this, [this](const std::string&, LoadSceneMode) {
        DecidePlayClips();
        if (AudioSource* source = thisAudio.Get())
            source->Stop();
    });
    RegisterInstance(*this);
}

void BackgroundMusic::OnDestroy()
{
    SingleInstance<BackgroundMusic>::Unregister(*this);
}

// The answer is kept until the next scene load, so a change of the performance flag in between has
// no effect on this player.
void BackgroundMusic::DecidePlayClips()
{
    playClips = SceneManager::Get().GetActiveSceneName() == Constants::SceneName(Constants::Scenes::Menu) &&
                PerformanceDetecting::IsPerformanceDetected();
}

// The end of a track is noticed only by the source having fallen silent, so a looping source never
// moves on.
void BackgroundMusic::OnFixedUpdate()
{
    AudioSource* source = thisAudio.Get();
    if (playClips && source && !source->IsPlaying())
        PlayNextTrack();
}

void BackgroundMusic::PlayNextTrack()
{
    if (Clips.empty())
    {
        if (!reportedNoClips)
            Log::Error("BackgroundMusic on '", GetGameObject().GetName(), "': no menu tracks to play");
        reportedNoClips = true;
        return;
    }
    int count = static_cast<int>(Clips.size());
    int index = random->Range(0, count);
    // Moving on by one avoids a repeat: with three tracks, drawing 2 after 2 gives 0. With a
    // single track the step leads back to it, so it repeats.
    if (index == lastIndex)
        index = (index + 1) % count;
    lastIndex = index;
    thisAudio->SetClip(AudioSystem::Of(*this).GetClip(Clips[index]));
    thisAudio->Play();
}

void BackgroundMusic::PlayTimeQuestClip()
{
    if (RadioManager* radio = RadioManager::Instance())
    {
        radio->DisableRadio();
        radio->BlockRadio = true;
    }
    AudioSource* source = thisAudio.Get();
    if (!source)
        return;
    source->SetClip(AudioSystem::Of(*this).GetClip(TimeQuestClip));
    source->SetLoop(true);
    // A new clip stops what played, so this always starts the loop.
    if (!source->IsPlaying())
        source->Play();
}

// The source is stopped before the radio, which borrows it, is enabled again, and the radio's
// block is lifted before that too.
void BackgroundMusic::StopTimeQuestClip()
{
    RadioManager* radio = RadioManager::Instance();
    if (radio)
        radio->BlockRadio = false;
    if (AudioSource* source = thisAudio.Get())
    {
        source->Stop();
        // With the loop left on, a menu track would never end and the next would never start.
        source->SetLoop(false);
    }
    if (radio && ServiceSlot<SoundServices>::Current().InRadioVehicle())
        radio->EnableRadio();
}
