/*
 * Toggles or frees the cursor lock on key presses, and drops it when the component is disabled or
 * the application loses focus.
 */
#include "game/controls/CursorLock.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"

static const bool cursorLockType = ComponentTypes::Register<CursorLock>("CursorLock");

void CursorLock::OnUpdate()
{
    if (Input::GetKeyDown(KeyCode::M))
        Input::SetCursorLocked(!Input::IsCursorLocked());
    else if (Input::GetKeyDown(KeyCode::Escape))
        Input::SetCursorLocked(false);
}

void CursorLock::OnDisable()
{
    Input::SetCursorLocked(false);
}

void CursorLock::OnApplicationFocus(bool focused)
{
    // Regaining focus does not restore the lock; M has to be pressed again.
    if (!focused)
        Input::SetCursorLocked(false);
}
