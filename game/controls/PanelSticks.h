#pragma once

#include "engine/core/Ref.h"

class FieldVisitor;
class JoyPad;
class Joystick;
class TouchPad;

// The three sticks of a character-like panel: the move stick, the look pad and the aim stick (which
// takes over the look pad's axes only while the fire button is held).
class PanelSticks
{
public:
    void Reflect(FieldVisitor& visitor); // "AimJoystick", "RotatePad", "MoveJoystick"
    // The aim stick off first, so it frees the look axes; then the look pad and the move stick on or off.
    void SetStatus(bool status);

    Ref<JoyPad> AimJoystick;
    Ref<TouchPad> RotatePad;
    Ref<Joystick> MoveJoystick;
};
