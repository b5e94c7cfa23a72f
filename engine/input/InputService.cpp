/*
 * Ties the platform state, the desktop key map and the virtual layer to two frame phases that stay
 * registered for as long as the service lives.
 */
#include "engine/input/InputService.h"

#include "engine/core/AssetFiles.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Screen.h"

InputService::InputService(Runtime& runtime)
    : runtime(runtime), bindings(DesktopBindings::Load(AssetFiles::PathOf("config/InputBindings.json")))
{
    platformPhase = runtime.AddPhase(FrameSlot::PlatformLatch, "InputService", [this] { LatchPlatform(); });
    virtualPhase = runtime.AddPhase(FrameSlot::VirtualLatch, "InputService", [this] { layer.Latch(); });
}

InputService::~InputService()
{
    // Both phase callbacks capture this, so they must be gone before the members are.
    runtime.RemovePhase(platformPhase);
    runtime.RemovePhase(virtualPhase);
}

void InputService::LatchPlatform()
{
    platform.SetScreenSize(Screen::Width(), Screen::Height());
    platform.Latch(static_cast<float>(runtime.GetTime().realtime));
    // The press's owner is decided once, on its down edge, and kept while held: dragging off a HUD
    // element does not start firing.
    if (platform.GetMouseButtonDown(MouseButton::Left))
        leftButtonTaken = !platform.IsCursorLocked() && pressQuery && pressQuery(platform.GetMousePosition());
    else if (!platform.GetMouseButton(MouseButton::Left))
        leftButtonTaken = false;
    bindings.Apply(platform, layer, leftButtonTaken);
}
