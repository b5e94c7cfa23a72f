/*
 * Registers PooledBurst by name during static initialisation; its behaviour stands in the header.
 */
#include "game/weapons/PooledBurst.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"

static const bool pooledBurstType = ComponentTypes::Register<PooledBurst>("PooledBurst");
