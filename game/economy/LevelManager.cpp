#include "game/economy/LevelManager.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/GameManager.h"
#include "game/economy/PlayerInfoManager.h"
#include "game/quests/GameEventManager.h"

#include <climits>
#include <cmath>

static const bool levelManagerType = ComponentTypes::Register<LevelManager>("LevelManager");

namespace
{
constexpr int StartingExpForFirstLevel = 1000;
constexpr float StartingPercent = 0.1f;
} // namespace

LevelManager& LevelManager::Instance()
{
    return *FindInstance<LevelManager>({InstanceKind::CreatedOnUse});
}

void LevelManager::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("ExpForFirstLevel", ExpForFirstLevel);
    visitor.Field("PercenOfExpForNextLevel", PercenOfExpForNextLevel);
}

int LevelManager::CalculateExpForLvl(int lvl, int exp) const
{
    for (int i = 0; i < lvl; ++i)
    {
        float next = static_cast<float>(exp) + static_cast<float>(exp) * PercenOfExpForNextLevel;
        // Written this way round so that NaN lands on the guard too.
        exp = next < static_cast<float>(INT_MAX) ? static_cast<int>(next) : INT_MAX;
    }
    return exp;
}

void LevelManager::OnCreate()
{
    RegisterInstance(*this);
    // Every threshold up to the top level must be positive, or a gain would level up forever; a
    // growth that is not a number would leave no level reachable.
    bool usable = std::isfinite(PercenOfExpForNextLevel);
    for (int level = 0; usable && level <= PlayerInfoManager::LevelMaxValue; ++level)
        usable = CalculateExpForLvl(level, ExpForFirstLevel) > 0;
    if (!usable)
    {
        Log::Error("LevelManager on '", GetGameObject().GetName(), "': ExpForFirstLevel ", ExpForFirstLevel,
                   " and PercenOfExpForNextLevel ", PercenOfExpForNextLevel,
                   " give a threshold that is not a positive number, using ", StartingExpForFirstLevel,
                   " and ", StartingPercent);
        ExpForFirstLevel = StartingExpForFirstLevel;
        PercenOfExpForNextLevel = StartingPercent;
    }
    int level = PlayerInfoManager::Exists() ? PlayerInfoManager::Level() : 1;
    ExpForNextLevel = CalculateExpForLvl(level, ExpForFirstLevel);
}

void LevelManager::AddExperience(int exp, bool useVIPmult)
{
    if (!PlayerInfoManager::Exists())
    {
        Log::Error("LevelManager: PlayerInfoManager is not initialized, ", exp, " experience lost");
        return;
    }
    PlayerInfoManager& info = PlayerInfoManager::Instance();
    StoreBatch batch; // a kill mid-way leaves the disk as it was before the gain
    bool levelledUp = false;
    for (bool bonus = useVIPmult;; bonus = false)
    {
        info.ChangeInfoValue(PlayerInfoType::Experience, exp, bonus);
        if (PlayerInfoManager::Experience() < ExpForNextLevel)
            break;
        LevelUp();
        levelledUp = true;
        exp = PlayerInfoManager::Experience() - ExpForNextLevel;
        ExpForNextLevel = CalculateExpForLvl(PlayerInfoManager::Level(), ExpForFirstLevel);
        PlayerInfoManager::SetExperience(0);
    }
    // The step rule alone would leave the higher experience of before the level-up on disk, and a
    // restart would spend it again.
    if (levelledUp)
        info.WriteInfoValue(PlayerInfoType::Experience);
}

void LevelManager::AddExperienceSavedAtFrameEnd(int exp, bool useVIPmult)
{
    Runtime* runtime = Runtime::TryCurrent();
    if (!runtime)
    {
        AddExperience(exp, useVIPmult);
        return;
    }
    {
        StoreDeferral deferral;
        AddExperience(exp, useVIPmult);
    }
    int frame = runtime->GetTime().frameCount;
    if (saveQueuedForFrame == frame || !KeyValueStore::Shared().HasOwedSave())
        return;
    saveQueuedForFrame = frame;
    // The store, not this manager: a scene switch at the frame's end may destroy the manager first.
    runtime->AtEndOfFrame([] { KeyValueStore::Shared().SaveOwed(); });
}

void LevelManager::LevelUp()
{
    PlayerInfoManager::SetUpgradePoints(PlayerInfoManager::UpgradePoints() + 1);
    PlayerInfoManager::SetLevel(PlayerInfoManager::Level() + 1);
    int level = PlayerInfoManager::Level();
    if (GameEventManager::Exists())
        GameEventManager::Instance().Event.GetLevelEvent(level);
    OnLevelUpAction.Raise();
    if (GameManager::ShowDebugs)
        Log::Info("new lvl: ", level);
}
