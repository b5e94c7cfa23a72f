/*
 * Makes the PlayerSetuperHelper component known to the engine by name and hands its fields to the
 * engine's visitor.
 */
#include "game/character/PlayerSetuperHelper.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "game/character/AnimationController.h"
#include "game/character/Player.h"
#include "game/character/PlayerInitializer.h"
#include "game/weapons/WeaponController.h"

// The value itself is not used; it is there so that the registration runs during static
// initialisation.
static const bool playerSetuperHelperType =
    ComponentTypes::Register<PlayerSetuperHelper>("PlayerSetuperHelper");

void PlayerSetuperHelper::Reflect(FieldVisitor& visitor)
{
    // The base class's fields go first. A member added to the class needs a line below, or the
    // visitor never sees it.
    Component::Reflect(visitor);
    visitor.Field("PlayerScript", PlayerScript);
    visitor.Field("WeaponController", WeaponController);
    visitor.Field("AnimationController", AnimationController);
    visitor.Field("Initializer", Initializer);
    visitor.Field("CameraModeType", CameraModeType);
    visitor.Field("CameraConfig", CameraConfig);
    visitor.Field("CollisionConfigName", CollisionConfigName);
    visitor.Field("Rope", Rope);
    visitor.Field("SuperFly", SuperFly);
    visitor.Field("SuperKick", SuperKick);
    visitor.Field("TransformationControlsPanels", TransformationControlsPanels);
}
