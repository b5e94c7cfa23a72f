#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/IInitable.h"
#include "game/core/SlowUpdateProc.h"

#include <string>

class AudioSource;
class DummyDriver;
class GameObject;

// A police car's siren, roof lights and map marks: sounding, alternating red and blue while an officer
// sits at the wheel, silent and dark from the moment he gets out. The pool switches it on and off with
// its car.
class PoliceSiren : public Component, public IInitable
{
public:
    static constexpr int ChangeMarkerWaitingFrame = 15; // frames between two changes of the map marks
    static constexpr float DriverCheckDelay = 0.2f;     // s: the car's driver is seated in the meantime

    Ref<GameObject> BlueLight;
    Ref<GameObject> RedLight;
    Ref<GameObject> BlueMark; // the marks only the map camera sees
    Ref<GameObject> RedMark;
    float ChangeLightTime = 0.5f; // s between two light changes
    Ref<AudioSource> SirenAudioSource;
    std::string SirenSound; // the clip's name

    void Reflect(FieldVisitor& visitor) override;
    void ListMethods(MethodList& methods) override;
    void Init() override;
    // Everything off, and the driver no longer watched.
    void DeInit() override;
    // Starts the siren when the car has a seated driver.
    void InitDummyDriver();

    bool IsWorking() const { return working; }
    bool IsRedLightOn() const { return activeRedLight; }
    bool IsRedMarkOn() const { return activeRedMark; }

protected:
    void OnCreate() override;
    void OnFixedUpdate() override;

private:
    void SlowUpdate();
    Routine MiniMapMarkerChange();
    void FlipMarks();
    static void Show(const Ref<GameObject>& object, bool shown);

    SlowUpdateProc slowUpdateProc{[this] { SlowUpdate(); }, ChangeLightTime};
    Ref<DummyDriver> currentDummyDriver;
    bool working = false;
    bool activeRedLight = false;
    bool activeRedMark = false;
};
