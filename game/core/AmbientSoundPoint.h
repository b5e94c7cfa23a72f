#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"

#include <string>
#include <vector>

// A zone of the city (a sphere or a box) that loops its ambient clips while the player is inside, on
// pooled audio objects placed at the zone. Well inside, the clips fade up to their loudest; near the
// edge, or while a zone nested in it plays, they fade down to their quietest. A sphere stops at once
// when the player leaves it; a box fades out after its trigger is left, then stops. The player's
// position is checked every 0.5 s, the fades run every frame.
class AmbientSoundPoint : public Component
{
public:
    enum class ZoneType
    {
        Sphere = 0,
        Box = 1,
    };

    struct AmbientPoint
    {
        std::string Name;
        Ref<::AudioSource> AudioSource; // taken from the pooled object at set-up
        std::string AudioMixer;         // the source's output group, kept for the mixer to come
        float CurrentVolume = 0.0f;     // before the effects volume
        std::string AmbientSound;       // a clip of assets/audio
        float MaxVolume = 1.0f;
        float MinVolume = 0.0f;

        void Reflect(FieldVisitor& visitor);
    };

    static constexpr const char* AmbiantSoundLayerName = "AmbiantSound";
    static constexpr const char* PointsParetName =
        "AudioSorses";                                 // the root object the audio objects go under
    static constexpr float MuteLerpSpeed = 0.5f;       // of the way to the target per second
    static constexpr float DetectTimeOut = 0.5f;       // seconds between checks of the player
    static constexpr float MuteLerpSensitivity = 0.9f; // of SwitchingDistance, beyond which it fades down
    static constexpr float SwithOfset = 20.0f;         // metres past SwitchingDistance a box's trigger is on

    // The "AmbiantSound" layer's number; -1 until the first zone starts.
    static int GetAmbiantSoundLayer();

    void Reflect(FieldVisitor& visitor) override;
    void ListMethods(MethodList& methods) override;

    // One step of the fade towards the minimum (mute) or maximum; true once a point reached it.
    bool Mute(bool mute);
    bool IsMuting() const { return muting; }
    float GetCurrentVolume() const { return currentVolume; }

    ZoneType CurrZoneType = ZoneType::Sphere;
    float SwitchingDistance = 10.0f; // the sphere's radius and the sources' hearing distance
    Vector3 BoxRect;                 // the box's size
    Ref<GameObject> AmbiantPointPrefab;
    std::vector<AmbientPoint> AmbientPoints;
    bool IsPlaing = false;
    Ref<BoxCollider> BoxTrigger; // made at set-up for a box

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    void SetUp();
    Routine Detect();
    Routine SoftStop();
    void DetectOnce();
    void PlayAll();
    void StopAll();

    Ref<Transform> player;
    Ref<Transform> pointsParent;
    bool muting = false;
    std::vector<Ref<AmbientSoundPoint>> ambientSoundPoints; // this zone and those nested under it
    float currentVolume = 0.0f;                             // the running game's effects volume
};
