/*
 * Registers the listener component under its name while static objects are initialised.
 */
#include "game/core/ActivateOnTriggerStayHack.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"

static const bool activateOnTriggerStayHackType =
    ComponentTypes::Register<ActivateOnTriggerStayHack>("ActivateOnTriggerStayHack");
