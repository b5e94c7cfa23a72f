/*
 * Runs a siren that depends on a seated driver. Init sets the clip and schedules InitDummyDriver,
 * which looks for the driver and, if it finds one, starts the sound, the light changes and the map
 * marks. The lights advance in fixed updates through slowUpdateProc, while the marks run in a
 * routine of their own. The driver's exit event calls DeInit, which undoes all of this and leaves
 * the siren ready for the next Init.
 */
#include "game/vehicles/PoliceSiren.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/MethodList.h"
#include "engine/core/Time.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/DummyDriver.h"

#include <memory>

static const bool policeSirenType = ComponentTypes::Register<PoliceSiren>("PoliceSiren");

void PoliceSiren::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("BlueLight", BlueLight);
    visitor.Field("RedLight", RedLight);
    visitor.Field("BlueMark", BlueMark);
    visitor.Field("RedMark", RedMark);
    visitor.Field("ChangeLightTime", ChangeLightTime);
    visitor.Field("SirenAudioSource", SirenAudioSource);
    visitor.Field("SirenSound", SirenSound);
}

void PoliceSiren::ListMethods(MethodList& methods)
{
    Component::ListMethods(methods);
    // Invoke finds the method by this name, so it must match the string used in Init.
    methods.Add("InitDummyDriver", &PoliceSiren::InitDummyDriver);
}

void PoliceSiren::OnCreate()
{
    // The member's initializer in the header took ChangeLightTime as it was at construction;
    // building it again picks up the present value.
    slowUpdateProc = SlowUpdateProc([this] { SlowUpdate(); }, ChangeLightTime);
    DeInit();
}

void PoliceSiren::Init()
{
    if (AudioSource* source = SirenAudioSource.Get(); source && !SirenSound.empty())
        source->SetClip(SirenSound);
    Invoke("InitDummyDriver", DriverCheckDelay);
}

void PoliceSiren::InitDummyDriver()
{
    const DrivableVehicle* vehicle = GetComponentInParent<DrivableVehicle>();
    DummyDriver* driver = vehicle ? vehicle->GetComponentInChildren<DummyDriver>() : nullptr;
    // Nothing tries again by itself: without a driver now, the siren stays off until the next
    // Init.
    if (!driver)
        return;
    currentDummyDriver = driver;
    driver->DummyExitEvent.Add(*this, &PoliceSiren::DeInit);
    if (AudioSource* source = SirenAudioSource.Get())
        source->Play();
    // Every car starts its own rhythm with a light change at its first step.
    slowUpdateProc = SlowUpdateProc([this] { SlowUpdate(); }, ChangeLightTime);
    StartRoutine(MiniMapMarkerChange());
    working = true;
}

void PoliceSiren::OnFixedUpdate()
{
    if (working)
        slowUpdateProc.ProceedOnFixedUpdate();
}

void PoliceSiren::SlowUpdate()
{
    // DeInit leaves this false, so the first change after a start lights red.
    activeRedLight = !activeRedLight;
    Show(RedLight, activeRedLight);
    Show(BlueLight, !activeRedLight);
}

Routine PoliceSiren::MiniMapMarkerChange()
{
    FlipMarks();
    int flipped = Time::FrameCount();
    while (true)
    {
        co_await Wait::EndOfFrame();
        // Counted in frames, not seconds: the mark blinks at the map's own pace, whatever the frame rate.
        if (Time::FrameCount() - flipped >= ChangeMarkerWaitingFrame)
        {
            FlipMarks();
            flipped = Time::FrameCount();
        }
    }
}

void PoliceSiren::FlipMarks()
{
    activeRedMark = !activeRedMark;
    Show(RedMark, activeRedMark);
    Show(BlueMark, !activeRedMark);
}

void PoliceSiren::DeInit()
{
    if (AudioSource* source = SirenAudioSource.Get())
    {
        source->Stop();
        source->SetClip(std::shared_ptr<const AudioClip>());
    }
    Show(RedLight, false);
    Show(BlueLight, false);
    Show(RedMark, false);
    Show(BlueMark, false);
    working = false;
    activeRedLight = false;
    activeRedMark = false;
    // A driver taken again for another car must not switch this one off.
    if (DummyDriver* driver = currentDummyDriver.Get())
        driver->DummyExitEvent.Remove(*this, &PoliceSiren::DeInit);
    currentDummyDriver = nullptr;
    StopAllRoutines();
    // Also drops a driver check still pending, so a DeInit within 0.2 s of Init keeps the siren
    // from starting.
    CancelInvoke();
}

void PoliceSiren::Show(const Ref<GameObject>& object, bool shown)
{
    // An unset light or mark is skipped, so a car may lack some of them.
    if (GameObject* present = object.Get())
        present->SetActive(shown);
}
