#pragma once

#include "engine/input/DesktopBindings.h"
#include "engine/input/PlatformInput.h"
#include "engine/input/VirtualInput.h"
#include "engine/math/Vector2.h"

#include <functional>

class Runtime;

// The input of one game run: the platform's keys, mouse and touches, the virtual axes and buttons,
// and the desktop key map between them (read from assets/config/InputBindings.json). It holds two
// slots of the frame start, PlatformLatch and VirtualLatch, with the UI's pointer dispatch between
// them (the platform latch also takes the Screen's size, for the mouse's bottom-left coordinates),
// so a press made by a pointer handler is seen by the same frame, and a press made later in a frame
// (a hook, a routine) latches at the next frame start. The windowed runner hands each SDL event to
// HandleEvent before the frame starts.
//
// A left press of a free cursor that starts on a HUD element taking presses (the UI answers through
// the press query) belongs to that element until released: the key map's left-button bindings stay
// up, so tapping the jump button never also fires.
class InputService
{
public:
    explicit InputService(Runtime& runtime);
    ~InputService();
    InputService(const InputService&) = delete;
    InputService& operator=(const InputService&) = delete;

    void HandleEvent(const SDL_Event& event) { platform.HandleEvent(event); }

    PlatformInput& GetPlatform() { return platform; }
    VirtualInput& GetVirtual() { return layer; }
    DesktopBindings& GetBindings() { return bindings; }
    void SetBindings(DesktopBindings value) { bindings = std::move(value); }

    // Whether a press at a screen point (pixels from the bottom left) lands on a UI element that takes it.
    using PressQuery = std::function<bool(Vector2)>;
    void SetPressQuery(PressQuery query) { pressQuery = std::move(query); }

private:
    void LatchPlatform();

    Runtime& runtime;
    PlatformInput platform;
    VirtualInput layer;
    DesktopBindings bindings;
    PressQuery pressQuery;
    bool leftButtonTaken = false; // the left mouse button's press went to the UI
    int platformPhase;
    int virtualPhase;
};
