#include "game/economy/LevelManager.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/Instance.h"
#include "engine/core/Log.h"
#include "game/economy/PlayerInfoManager.h"

static const bool levelManagerType = ComponentTypes::Register<LevelManager>("LevelManager");

LevelManager& LevelManager::Instance()
{
    return *FindInstance<LevelManager>({InstanceKind::CreatedOnUse});
}

void LevelManager::AddExperience(int exp, bool /*useVIPmult*/)
{
    if (!PlayerInfoManager::Exists())
    {
        Log::Error("LevelManager: PlayerInfoManager is not initialized, ", exp, " experience lost");
        return;
    }
    PlayerInfoManager::SetExperience(PlayerInfoManager::Experience() + exp);
}
