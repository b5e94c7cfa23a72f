#include "game/core/GameManager.h"

bool GameManager::ShowDebugs = false;
