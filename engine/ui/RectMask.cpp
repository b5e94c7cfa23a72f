/*
 * Registers the mask by name; it adds no state or behaviour.
 */
#include "engine/ui/RectMask.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"

static const bool rectMaskType = ComponentTypes::Register<RectMask>("RectMask");
