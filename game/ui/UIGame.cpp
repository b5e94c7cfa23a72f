#include "game/ui/UIGame.h"

#include "engine/core/GameObject.h"

static const bool uiGameType = ComponentTypes::Register<UIGame>("UIGame");
