#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

#include <memory>
#include <vector>

class AudioClip;
class GameObject;
class ParticleEmitter;

// The scene's one source of blast sounds and flashes. A blast's own effect template is taken from the
// pool and given back after PrefabDestructTime; without one the service's own emitters burst where
// the blast is.
class ExplosionSFX : public Component
{
public:
    float PrefabDestructTime = 3.0f;            // s
    std::vector<Ref<ParticleEmitter>> emmiters; // found on its object and below when it is created
    Ref<GameObject> ExplosionPrefab;            // the latest request's effect template

    // The scene's service; null, with one logged error per scene, when it has none.
    static ExplosionSFX* Instance(const GameObject& asker);

    void Reflect(FieldVisitor& visitor) override;

    void Emit(const Vector3& pos, GameObject* prefub);
    void Emit(const Vector3& pos, GameObject* prefub, std::shared_ptr<const AudioClip> customSound,
              float customVolume);

protected:
    void OnCreate() override;
    void OnDestroy() override;
};
