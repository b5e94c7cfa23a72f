#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Random.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"

#include <string>
#include <vector>

// The radio of the vehicles that have one. It borrows the music player's source while the player
// drives; each station carries on as if it had kept playing while the player listened to another.
// The "Radio" axis switches stations when it is let go: forward above 0, back below.
class RadioManager : public Component
{
public:
    static constexpr float ClipOffset = 1.5f; // seconds kept free at a clip's end when picking a start

    struct RadioStation
    {
        std::string Name;                    // shown on the panel and written to the HUD log
        std::string LogoSprite;              // a sprite path ("UI/Radio/CityFm")
        std::vector<std::string> AudioClips; // clips of assets/audio

        int CurrentClipIndex = 0;
        bool StationEnabled = false; // the station has played before
        float LastTime = 0.0f;       // game (physics) time when the player last switched away
        float LastClipTime = 0.0f;   // the playback position at that moment

        void Reflect(FieldVisitor& visitor);
    };

    // The game scene's radio, registered when made; null (quietly) when there is none.
    static RadioManager* Instance();

    void Reflect(FieldVisitor& visitor) override;

    void EnableRadio();  // the player got into a vehicle with a radio
    void DisableRadio(); // the player got out, or the vehicle sank
    void NextStation();
    void PrevStation();

    bool IsPlay() const { return isPlay; }
    int GetCurrentRadioIndex() const { return currentRadioIndex; }
    void SetRandom(Random& source) { random = &source; }

    Ref<GameObject> RadioPanel;
    Ref<UIImage> RadioLogoImage;
    Ref<Text> RadioNameText;
    std::vector<RadioStation> Stations;
    bool BlockRadio = false; // set while the timed quest's loop plays

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnFixedUpdate() override;
    void OnDestroy() override;

private:
    void EnableStation(RadioStation& station);
    void PlayFrom(RadioStation& station, float offset);
    void ChangeStation(int step);
    int OtherClipIndex(const RadioStation& station);

    int currentRadioIndex = 0;
    Ref<AudioSource> audioSource; // the music player's, while the radio is on
    bool isPlay = false;
    float prevRadioInput = 0.0f;
    Random* random = &Random::Global();
};
