/*
 * Registers the skin component by name, so scene data can name it.
 */
#include "game/economy/GameItemSkin.h"

#include "engine/core/GameObject.h"

static const bool gameItemSkinType = ComponentTypes::Register<GameItemSkin>("GameItemSkin");
