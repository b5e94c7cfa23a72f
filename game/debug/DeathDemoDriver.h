#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class DrivableVehicle;
class GameObject;
class HitEntity;
class Player;

// Kills the hero in the death demo, five ways: keys 1 to 5 throw him off the tower, drown him in the
// harbour pool, have the officer shoot him, blow him up and kill him at the wheel of the parked car.
// Left alone, it runs the five in turn, each once the last death's flow has ended.
class DeathDemoDriver : public Component
{
public:
    static constexpr int Deaths = 5;

    Ref<GameObject> FallPoint;    // just off the tower's top edge
    Ref<GameObject> DrownPoint;   // in the harbour pool
    Ref<HitEntity> Officer;       // who shoots him
    Ref<DrivableVehicle> Vehicle; // where he dies at the wheel
    float Pause = 1.0f;           // real seconds he stands between the end of one flow and the next death

    void Reflect(FieldVisitor& visitor) override;

    // Starts death 0..4 now, when he stands and no earlier death is being dealt with.
    void Kill(int death);
    int DeathsStarted() const { return started; }

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    Routine RunInTurn();
    Routine DieAtTheWheel(Ref<::Player> hero);
    bool FlowEnded() const;

    bool keysTookOver = false; // a key was pressed: the automatic round stops
    int started = 0;
};
