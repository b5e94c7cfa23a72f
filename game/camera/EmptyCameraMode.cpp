/*
 * Registers the mode by name and, once the base Init has run, binds the EmptyConfig beside it.
 */
#include "game/camera/EmptyCameraMode.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "game/camera/EmptyConfig.h"

static const bool emptyCameraModeType = ComponentTypes::Register<EmptyCameraMode>("EmptyCameraMode");

void EmptyCameraMode::Init()
{
    CameraMode::Init();
    config = GetComponent<EmptyConfig>();
}
