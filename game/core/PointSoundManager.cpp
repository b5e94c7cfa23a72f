/*
 * Plays short sounds at points in the scene. The public calls find a clip by kind, by name or
 * directly, and all end in PlaySound, which borrows a copy of an audio object from the pool, plays
 * the clip on it and has it returned after the clip's length. Most calls scale by currentVolume,
 * which OnCreate sets and the sound settings then keep up to date; PlaySound itself takes its
 * volume as given.
 */
#include "game/core/PointSoundManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Instance.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/core/PoolManager.h"
#include "game/core/SoundManager.h"

static const bool pointSoundManagerType = ComponentTypes::Register<PointSoundManager>("PointSoundManager");

void PointSoundManager::AudioClipConfig::Reflect(FieldVisitor& visitor)
{
    visitor.Field("name", name);
    visitor.Field("specificPointSound", specificPointSound);
    visitor.Field("clip", clip);
    visitor.Field("volume", volume);
    visitor.Field("type", type);
}

// A missing manager is logged and returned as null, so callers must test the result.
PointSoundManager* PointSoundManager::Instance()
{
    PointSoundManager* manager =
        FindInstance<PointSoundManager>({InstanceKind::Registered, MissingInstance::Null});
    if (!manager)
        Log::Error("PointSoundManager is no initialized");
    return manager;
}

void PointSoundManager::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("pointSound", pointSound);
    visitor.Field("SamplePointSound3D", SamplePointSound3D);
    visitor.Field("Volume", Volume);
    visitor.Field("AudioClips", AudioClips);
}

void PointSoundManager::OnCreate()
{
    // The first manager stays the registered one; a later one still works when called directly.
    if (!SingleInstance<PointSoundManager>::Exists())
        RegisterInstance(*this);
    SoundManager& sound = SoundManager::Instance();
    // Read once here because the event below reports only changes. A setting of 0.5 with a Volume
    // of 0.8 gives 0.4.
    currentVolume = sound.GetValueByType(SoundManager::SoundType::GameSound) * Volume;
    // The pause reaches new sounds only: one already playing keeps the volume it started with.
    sound.GameSoundChanged.Add(*this, [this](float value) { currentVolume = value * Volume; });
}

void PointSoundManager::OnDestroy()
{
    SingleInstance<PointSoundManager>::Unregister(*this);
}

// Several configurations may share a kind, and one of them is picked at random for each call,
// which gives repeated sounds some variety.
void PointSoundManager::PlaySoundAtPoint(const Vector3& position, TypeOfSound type)
{
    // Pointers into AudioClips, good only while that list is unchanged, so they are not kept
    // beyond this call.
    std::vector<const AudioClipConfig*> matches;
    for (const AudioClipConfig& config : AudioClips)
        if (config.type == type)
            matches.push_back(&config);
    if (matches.empty())
    {
        Log::Error("Wrong type");
        return;
    }
    // The first dereference yields the chosen pointer, the second the configuration it points to.
    // The list is known not to be empty here.
    PlayConfig(position, **random->Choice(matches));
}

void PointSoundManager::PlaySoundAtPoint(const Vector3& position, const std::string& soundName)
{
    const AudioClipConfig* chosen = nullptr;
    // The search does not stop at a match, so the last of several entries with the same name wins.
    for (const AudioClipConfig& config : AudioClips)
        if (config.name == soundName)
            chosen = &config;
    if (!chosen)
    {
        Log::Error("Wrong sound name");
        return;
    }
    PlayConfig(position, *chosen);
}

void PointSoundManager::PlaySoundAtPoint(const Vector3& position, std::shared_ptr<const AudioClip> clip,
                                         float soundVolume)
{
    PlaySound(std::move(clip), position, currentVolume * soundVolume, nullptr);
}

void PointSoundManager::PlayCustomClipAtPoint(const Vector3& position, std::shared_ptr<const AudioClip> clip,
                                              GameObject* prefab)
{
    PlaySound(std::move(clip), position, currentVolume, prefab);
}

void PointSoundManager::Play3DSoundOnPoint(const Vector3& position, std::shared_ptr<const AudioClip> clip)
{
    PlaySound(std::move(clip), position, currentVolume, SamplePointSound3D.Get());
}

void PointSoundManager::PlaySound(std::shared_ptr<const AudioClip> clip, const Vector3& position,
                                  float volume, GameObject* prefab)
{
    // A missing clip is passed over without a message here.
    if (!clip)
        return;
    // A given prefab takes precedence over the default audio object.
    GameObject* chosen = prefab ? prefab : pointSound.Get();
    if (!chosen)
    {
        Log::Error("PointSoundManager on '", GetGameObject().GetName(), "': no audio object to play '",
                   clip->GetName(), "' on");
        return;
    }
    PoolManager& pools = PoolManager::Instance();
    GameObject& copy = pools.GetFromPool(*chosen, position);
    AudioSource* source = copy.GetComponent<AudioSource>();
    if (!source)
    {
        Log::Error("PointSoundManager: audio object '", chosen->GetName(), "' has no AudioSource");
        // The copy was already taken, so it must go back before leaving or it would stay in use.
        pools.ReturnToPool(&copy);
        return;
    }
    // Read before the move below, which leaves clip empty.
    float length = clip->GetLength();
    source->SetClip(std::move(clip));
    source->SetVolume(volume);
    source->Play();
    pools.ReturnToPoolWithDelay(&copy, length);
}

// Three factors meet here: a setting of 0.5, a Volume of 0.8 and a configured volume of 0.5 play
// at 0.2. Without a specific audio object, null is passed and PlaySound uses the default.
void PointSoundManager::PlayConfig(const Vector3& position, const AudioClipConfig& config)
{
    // A clip the folder lacks is logged once by the audio system and plays nothing.
    PlaySound(AudioSystem::Of(*this).GetClip(config.clip), position, currentVolume * config.volume,
              config.specificPointSound.Get());
}
