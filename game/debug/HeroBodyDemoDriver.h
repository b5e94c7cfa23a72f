#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Player;

// Drives the hero in the demos in place of his own driver (he is made Remote): a fixed loop (a wide
// circle at a run with a jump now and then) until the keys or the pad first move him, then his input
// record every physics step from the "Move", "Jump", "Sprint" and "Crouch" channels.
class HeroBodyDemoDriver : public Component
{
public:
    bool FixedLoop = true;    // false: he stands until the keys or the pad move him (the game's street)
    float LoopPeriod = 20.0f; // s for one circle of the fixed loop
    float JumpEvery = 6.0f;   // s between the loop's jumps
    float JumpHold = 0.3f;    // s the loop holds the jump control

    void Reflect(FieldVisitor& visitor) override;

protected:
    void OnCreate() override;
    void OnFixedUpdate() override;

private:
    Ref<::Player> player;
    float loopTime = 0.0f;
    bool inputTookOver = false; // the keys or the pad moved him once: the loop is over
};
