/*
 * Registers CharacterSource under its name during static initialization, before it is used.
 */
#include "game/character/CharacterSource.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"

static const bool characterSourceType = ComponentTypes::Register<CharacterSource>("CharacterSource");
