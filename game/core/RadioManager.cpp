/*
 * Plays the stations' clips through the AudioSource borrowed from BackgroundMusic in EnableRadio.
 * EnableStation serves both switching on and changing: it works out the clip and the position, and
 * PlayFrom starts them. ChangeStation first notes when and where the old station was left, which
 * EnableStation reads on the way back. OnUpdate turns the axis into station changes and
 * OnFixedUpdate replaces a clip that has ended; both do nothing while isPlay is false.
 */
#include "game/core/RadioManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Instance.h"
#include "engine/core/Time.h"
#include "engine/input/CrossPlatformInput.h"
#include "engine/ui/SpriteAtlases.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/core/BackgroundMusic.h"
#include "game/core/ServiceSlot.h"
#include "game/core/SoundServices.h"

#include <algorithm>

static const bool radioManagerType = ComponentTypes::Register<RadioManager>("RadioManager");

void RadioManager::RadioStation::Reflect(FieldVisitor& visitor)
{
    visitor.Field("Name", Name);
    visitor.Field("LogoSprite", LogoSprite);
    visitor.Field("AudioClips", AudioClips);
}

RadioManager* RadioManager::Instance()
{
    return FindInstance<RadioManager>({InstanceKind::Registered, MissingInstance::Null});
}

void RadioManager::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("RadioPanel", RadioPanel);
    visitor.Field("RadioLogoImage", RadioLogoImage);
    visitor.Field("RadioNameText", RadioNameText);
    visitor.Field("Stations", Stations);
    visitor.Field("BlockRadio", BlockRadio);
}

void RadioManager::OnCreate()
{
    RegisterInstance(*this);
}

void RadioManager::OnDestroy()
{
    SingleInstance<RadioManager>::Unregister(*this);
}

void RadioManager::EnableRadio()
{
    // The conditions come before the first change, so a refused call leaves the panel and isPlay
    // as they were.
    if (BlockRadio || Stations.empty())
        return;
    BackgroundMusic* music = BackgroundMusic::Instance();
    if (!music || !music->GetAudioSource())
        return;
    if (GameObject* panel = RadioPanel.Get())
        panel->SetActive(true);
    isPlay = true;
    audioSource = music->GetAudioSource();
    currentRadioIndex = random->Range(0, static_cast<int>(Stations.size()));
    EnableStation(Stations[currentRadioIndex]);
}

void RadioManager::DisableRadio()
{
    if (!isPlay)
        return;
    if (GameObject* panel = RadioPanel.Get())
        panel->SetActive(false);
    // With isPlay false, OnFixedUpdate does not take the stopped source for an ended clip and
    // start another.
    isPlay = false;
    if (AudioSource* source = audioSource.Get(); source && source->IsPlaying())
        source->Stop();
}

void RadioManager::NextStation()
{
    ChangeStation(1);
}

void RadioManager::PrevStation()
{
    ChangeStation(-1);
}

void RadioManager::ChangeStation(int step)
{
    if (Stations.empty())
        return;
    RadioStation& current = Stations[currentRadioIndex];
    current.LastTime = Time::FixedTime();
    current.LastClipTime = audioSource.Get() ? audioSource->GetTime() : 0.0f;
    int count = static_cast<int>(Stations.size());
    // Adding count keeps a step back from going negative: with 3 stations, 0 - 1 + 3 gives 2, the
    // last one.
    currentRadioIndex = (currentRadioIndex + step + count) % count;
    EnableStation(Stations[currentRadioIndex]);
}

void RadioManager::EnableStation(RadioStation& station)
{
    if (UIImage* logo = RadioLogoImage.Get())
        logo->SetSprite(SpriteAtlases::Find(station.LogoSprite));
    if (Text* name = RadioNameText.Get())
        name->SetText(station.Name);
    ServiceSlot<SoundServices>::Current().ShowRadioName(station.Name);
    AudioSource* source = audioSource.Get();
    if (!source)
        return;
    if (station.AudioClips.empty())
    {
        source->Stop();
        return;
    }
    // Only valid once the empty list has returned above: std::clamp needs an upper bound that is
    // not below the lower one.
    station.CurrentClipIndex =
        std::clamp(station.CurrentClipIndex, 0, static_cast<int>(station.AudioClips.size()) - 1);
    auto clip = AudioSystem::Of(*this).GetClip(station.AudioClips[station.CurrentClipIndex]);
    float length = clip ? clip->GetLength() : 0.0f;
    // A station not yet left has 0 in both records, so its elapsed time is the whole game time.
    float elapsed = Time::FixedTime() - station.LastTime;
    float offset = 0.0f;
    if (elapsed + ClipOffset < length - station.LastClipTime)
    {
        // The clip would still be playing had the player stayed.
        offset = station.LastClipTime + elapsed;
        // A station not played before keeps the offset but falls through to another clip: 20 s
        // into the game, that clip starts at 20 s.
        if (station.StationEnabled)
        {
            PlayFrom(station, offset);
            return;
        }
    }
    station.CurrentClipIndex = OtherClipIndex(station);
    PlayFrom(station, offset);
}

void RadioManager::PlayFrom(RadioStation& station, float offset)
{
    station.StationEnabled = true;
    AudioSource* source = audioSource.Get();
    auto clip = AudioSystem::Of(*this).GetClip(station.AudioClips[station.CurrentClipIndex]);
    if (!source || !clip)
        return;
    // Never below 0, so a clip shorter than ClipOffset still leaves a valid range; a 50 s clip
    // gives 48.5. An offset of exactly 0 means that no position is known, and the start is drawn
    // at random.
    float limit = std::max(0.0f, clip->GetLength() - ClipOffset);
    float start = offset != 0.0f ? std::clamp(offset, 0.0f, limit) : random->Range(0.0f, limit);
    source->SetClip(clip);
    source->SetTime(start);
    // A new clip stops what played, so this always starts it.
    if (!source->IsPlaying())
        source->Play();
}

int RadioManager::OtherClipIndex(const RadioStation& station)
{
    int count = static_cast<int>(station.AudioClips.size());
    if (count <= 1)
        return 0;
    // Draws from one value fewer than there are clips, then moves those from the current index up
    // by one. With 3 clips and index 1 current, a draw of 0 stays 0 and a draw of 1 becomes 2.
    int index = random->Range(0, count - 1);
    return index >= station.CurrentClipIndex ? index + 1 : index;
}

void RadioManager::OnUpdate()
{
    if (!isPlay)
        return;
    // The desktop's P and O keys and the on-screen radio buttons feed the same axis.
    float input = CrossPlatformInput::GetAxis("Radio");
    if (input == 0.0f && prevRadioInput > 0.0f)
        NextStation();
    else if (input == 0.0f && prevRadioInput < 0.0f)
        PrevStation();
    // On a release this still holds the last direction; storing the 0 afterwards makes each
    // release count once.
    prevRadioInput = input;
}

void RadioManager::OnFixedUpdate()
{
    if (!isPlay)
        return;
    AudioSource* source = audioSource.Get();
    RadioStation& station = Stations[currentRadioIndex];
    if (!source || source->IsPlaying() || station.AudioClips.empty())
        return;
    station.CurrentClipIndex = OtherClipIndex(station);
    source->SetClip(AudioSystem::Of(*this).GetClip(station.AudioClips[station.CurrentClipIndex]));
    source->SetTime(0.0f);
    source->Play();
}
