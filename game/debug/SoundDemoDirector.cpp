/*
 * Starts the car's radio if it has one, then runs an endless routine that plays the configured
 * point sounds one after another. The routine gathers the playable kinds once, then waits Period
 * seconds after each sound. It ends when there is no sound manager or nothing to play.
 */
#include "game/debug/SoundDemoDirector.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Transform.h"
#include "game/core/PointSoundManager.h"
#include "game/core/RadioManager.h"

#include <vector>

static const bool soundDemoDirectorType = ComponentTypes::Register<SoundDemoDirector>("SoundDemoDirector");

void SoundDemoDirector::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("Vehicle", Vehicle);
    visitor.Field("Label", Label);
    visitor.Field("Period", Period);
}

void SoundDemoDirector::OnStart()
{
    VehicleSpecific* vehicle = Vehicle.Get();
    if (RadioManager* radio = RadioManager::Instance(); radio && vehicle && vehicle->HasRadio)
        radio->EnableRadio();
    StartRoutine(PlayKinds());
}

Routine SoundDemoDirector::PlayKinds()
{
    PointSoundManager* sounds = PointSoundManager::Instance();
    if (!sounds)
        co_return;
    // These are copies, so the list stays valid across the waits even if the manager that supplied
    // it goes away.
    std::vector<PointSoundManager::AudioClipConfig> kinds;
    for (const PointSoundManager::AudioClipConfig& config : sounds->AudioClips)
        if (config.type != TypeOfSound::None)
            kinds.push_back(config);
    // The index wraps round: three kinds play as 0, 1, 2, 0 and so on. The empty check also keeps
    // the remainder from dividing by zero.
    for (std::size_t next = 0; !kinds.empty(); next = (next + 1) % kinds.size())
    {
        // Asked again each time: the manager may have gone with its scene while this waited.
        sounds = PointSoundManager::Instance();
        if (!sounds)
            co_return;
        // Read anew for each sound, so it follows a moving car; without a car the sound plays at
        // this object.
        Vector3 at = Vehicle.Get() ? Vehicle->GetTransform().GetPosition() : GetTransform().GetPosition();
        sounds->PlaySoundAtPoint(at, kinds[next].type);
        if (Text* label = Label.Get())
            label->SetText("Point sound: " + kinds[next].name);
        co_await Wait::Seconds(Period);
    }
}
