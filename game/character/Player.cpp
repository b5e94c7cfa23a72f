#include "game/character/Player.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"

static const bool playerType = ComponentTypes::Register<Player>("Player");
