/*
 * Registers the big models' camera mode and binds it to ThirdPersonConfigBIG; all its movement is
 * inherited from ThirdPersonCameraMode.
 */
#include "game/camera/ThirdPersonCameraModeBIG.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "game/camera/ThirdPersonConfigBIG.h"

static const bool thirdPersonCameraModeBigType =
    ComponentTypes::Register<ThirdPersonCameraModeBIG>("ThirdPersonCameraModeBIG");

Config* ThirdPersonCameraModeBIG::BindConfig()
{
    return GetComponent<ThirdPersonConfigBIG>();
}
