/*
 * Forwards static input calls to the platform input of the current run, which is looked up anew on
 * each call, so nothing is stored here and a change of run needs no reset.
 */
#include "engine/input/Input.h"

#include "engine/core/Runtime.h"
#include "engine/input/InputService.h"

// Null when no run is current, so callers test the result first. The platform belongs to the run's
// InputService, so the pointer must not be kept beyond that run.
static PlatformInput* CurrentPlatform()
{
    Runtime* runtime = Runtime::TryCurrent();
    return runtime ? &runtime->GetService<InputService>().GetPlatform() : nullptr;
}

bool Input::GetKey(KeyCode key)
{
    PlatformInput* platform = CurrentPlatform();
    return platform && platform->GetKey(key);
}

bool Input::GetKeyDown(KeyCode key)
{
    PlatformInput* platform = CurrentPlatform();
    return platform && platform->GetKeyDown(key);
}

bool Input::GetKeyUp(KeyCode key)
{
    PlatformInput* platform = CurrentPlatform();
    return platform && platform->GetKeyUp(key);
}

bool Input::GetMouseButton(MouseButton button)
{
    PlatformInput* platform = CurrentPlatform();
    return platform && platform->GetMouseButton(button);
}

bool Input::GetMouseButtonDown(MouseButton button)
{
    PlatformInput* platform = CurrentPlatform();
    return platform && platform->GetMouseButtonDown(button);
}

bool Input::GetMouseButtonUp(MouseButton button)
{
    PlatformInput* platform = CurrentPlatform();
    return platform && platform->GetMouseButtonUp(button);
}

Vector2 Input::GetMousePosition()
{
    PlatformInput* platform = CurrentPlatform();
    return platform ? platform->GetMousePosition() : Vector2();
}

Vector2 Input::GetMouseScrollDelta()
{
    PlatformInput* platform = CurrentPlatform();
    return platform ? platform->GetMouseScrollDelta() : Vector2();
}

float Input::GetAxis(const std::string& name)
{
    PlatformInput* platform = CurrentPlatform();
    return platform ? platform->GetAxis(name) : 0.0f;
}

int Input::GetTouchCount()
{
    PlatformInput* platform = CurrentPlatform();
    return platform ? platform->GetTouchCount() : 0;
}

Touch Input::GetTouch(int index)
{
    PlatformInput* platform = CurrentPlatform();
    // GetTouchCount() is 0 without a run, so a loop over the count never gets here; the default
    // Touch covers a direct call.
    return platform ? platform->GetTouch(index) : Touch();
}

bool Input::IsCursorLocked()
{
    PlatformInput* platform = CurrentPlatform();
    return platform && platform->IsCursorLocked();
}

void Input::SetCursorLocked(bool locked)
{
    // Without a run the request is dropped, not remembered: a run started later does not pick it
    // up.
    if (PlatformInput* platform = CurrentPlatform())
        platform->SetCursorLocked(locked);
}
