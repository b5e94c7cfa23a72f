#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Random.h"
#include "engine/math/Vector3.h"
#include "game/core/TypeOfSound.h"

#include <memory>
#include <string>
#include <vector>

class AudioClip;

// One-shot sounds at a point of the world (explosions, hits, horns, landings), chosen by kind, by name
// or given as a clip. Each plays on an audio object lent by the pool and given back when the clip has
// played. All of them follow the running game's effects volume, so a pause silences new ones.
class PointSoundManager : public Component
{
public:
    struct AudioClipConfig
    {
        std::string name;
        Ref<GameObject> specificPointSound; // the audio object to play on; the default one when empty
        std::string clip;                   // a clip of assets/audio
        float volume = 1.0f;                // 0..1, times the manager's current volume
        TypeOfSound type = TypeOfSound::None;

        void Reflect(FieldVisitor& visitor);
    };

    // The registered manager; null, with the error logged, when the scene has none.
    static PointSoundManager* Instance();

    void Reflect(FieldVisitor& visitor) override;

    void PlaySoundAtPoint(const Vector3& position, TypeOfSound type);             // a random clip of the kind
    void PlaySoundAtPoint(const Vector3& position, const std::string& soundName); // the last of that name
    void PlaySoundAtPoint(const Vector3& position, std::shared_ptr<const AudioClip> clip, float soundVolume);
    void PlayCustomClipAtPoint(const Vector3& position, std::shared_ptr<const AudioClip> clip,
                               GameObject* prefab);
    void Play3DSoundOnPoint(const Vector3& position, std::shared_ptr<const AudioClip> clip);
    // The common step: a pooled copy of prefab (pointSound when null) at the position plays the clip at
    // volume and goes back to the pool after the clip's length in game time. Nothing without a clip.
    void PlaySound(std::shared_ptr<const AudioClip> clip, const Vector3& position, float volume,
                   GameObject* prefab);

    float GetCurrentVolume() const { return currentVolume; }
    void SetRandom(Random& source) { random = &source; } // the choice among clips of one kind

    Ref<GameObject> pointSound;         // the default audio object, 2-D
    Ref<GameObject> SamplePointSound3D; // the audio object of positional sounds
    float Volume = 1.0f;                // the factor of every point sound
    std::vector<AudioClipConfig> AudioClips;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void PlayConfig(const Vector3& position, const AudioClipConfig& config);

    float currentVolume = 0.0f; // the effects volume (0 while paused) times Volume
    Random* random = &Random::Global();
};
