/*
 * Registers the marker component by name during static initialization, before main runs.
 */
#include "game/camera/TransparentCollision.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"

static const bool transparentCollisionType =
    ComponentTypes::Register<TransparentCollision>("TransparentCollision");
