/*
 * Registers a marker component that carries no data or behaviour.
 */
#include "game/population/RagdollMark.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"

static const bool ragdollMarkType = ComponentTypes::Register<RagdollMark>("RagdollMark");
