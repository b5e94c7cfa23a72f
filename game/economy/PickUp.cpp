#include "game/economy/PickUp.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"

static const bool pickUpType = ComponentTypes::Register<PickUp>("PickUp");
