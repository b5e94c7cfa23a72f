#include "game/economy/GameItemPowerUp.h"

#include "engine/core/Clock.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "game/core/BaseProfile.h"
#include "game/economy/ShopManager.h"
#include "game/economy/StuffManager.h"
#include "game/economy/TimeManager.h"
#include "game/ui/UIGame.h"

#include <algorithm>
#include <limits>

static const bool gameItemPowerUpType = ComponentTypes::Register<GameItemPowerUp>("GameItemPowerUp");

void GameItemPowerUp::Reflect(FieldVisitor& visitor)
{
    GameItem::Reflect(visitor);
    visitor.Field("Duration", Duration);
    // Documents hold ints; the field is a long because the cooldown meets file-time ticks.
    int cooldown = static_cast<int>(std::clamp<std::int64_t>(Cooldawn, INT32_MIN, INT32_MAX));
    visitor.Field("Cooldawn", cooldown);
    Cooldawn = cooldown;
    visitor.Field("OffCD", OffCD);
}

bool GameItemPowerUp::CanBeEquiped() const
{
    return OffCD || RemainingDuration() > 0 || !TimeManager::OnCoolDown(cdStartTime, Cooldawn);
}

void GameItemPowerUp::UpdateItem()
{
    if (!ShopManager::BoughtAlredy(*this))
        return;
    // An owned power-up whose keys are missing (an older save, a damaged one) reads as if just given.
    cdStartTime = BaseProfile::ResolveValueOrReplace<std::int64_t>(CdStartKey(), GrantedCdStart());
    // While it runs, the time in memory is the live one; the stored one is only its last save.
    if (!active)
        SetRemainingDuration(BaseProfile::ResolveValueOrReplace<std::int32_t>(DurationKey(), FullDuration()));
    remainingCooldawn = TimeManager::RemainingCooldawn(cdStartTime, Cooldawn);
    if (!active && !TimeManager::OnCoolDown(cdStartTime, Cooldawn))
        ResetDuration();
}

void GameItemPowerUp::OnBuy()
{
    cdStartTime = GrantedCdStart();
    ResetDuration();
    StoreTimers();
}

void GameItemPowerUp::Activate()
{
    if (active)
        return;
    active = true;
    StuffManager::ActivePowerUps.push_back(this);
}

void GameItemPowerUp::Deactivate()
{
    if (!active)
        return;
    cdStartTime = TimeManager::Now();
    StoreTimers();
    active = false;
    std::erase(StuffManager::ActivePowerUps, Ref<GameItemPowerUp>(this));
}

void GameItemPowerUp::ResetDuration()
{
    SetRemainingDuration(FullDuration());
    StoreDuration();
}

int GameItemPowerUp::RemainingDuration() const
{
    return static_cast<int>(remainingSeconds);
}

void GameItemPowerUp::SetRemainingDuration(int seconds)
{
    remainingSeconds = std::max(seconds, 0);
}

int GameItemPowerUp::FullDuration() const
{
    long long seconds =
        static_cast<long long>(Duration) * ShopManager::GetBIValue(ID, ShopVariables.gemPrice);
    return static_cast<int>(
        std::clamp<long long>(seconds, 0, INT32_MAX)); // a damaged count must not overflow
}

std::int64_t GameItemPowerUp::GrantedCdStart() const
{
    return TimeManager::Now() - std::clamp<std::int64_t>(Cooldawn, 0, INT32_MAX) * TicksPerSecond;
}

std::string GameItemPowerUp::DurationKey() const
{
    return std::string(DurationKeyPrefix) + std::to_string(ID);
}

std::string GameItemPowerUp::CdStartKey() const
{
    return std::string(CdStartKeyPrefix) + std::to_string(ID);
}

void GameItemPowerUp::OnStart()
{
    if (UIGame* hud = Runtime::Current().FindObjectOfType<UIGame>())
        hud->OnPausePanelOpen.Add(*this, [this] {
            if (active)
                StoreDuration();
        });
}

void GameItemPowerUp::OnUpdate()
{
    if (!active)
        return;
    remainingSeconds = std::max(remainingSeconds - Time::DeltaTime(), 0.0);
    if (remainingSeconds <= 0.0)
        Deactivate();
}

void GameItemPowerUp::OnApplicationPause(bool paused)
{
    if (paused && active)
        StoreDuration();
}

void GameItemPowerUp::OnApplicationQuit()
{
    if (active)
        StoreDuration();
}

void GameItemPowerUp::OnDestroy()
{
    // Destroyed with its scene: the scene's end is a save point. A run's teardown is not one, and by
    // then the store may be closed.
    Runtime* runtime = Runtime::TryCurrent();
    if (active && runtime && !runtime->IsTearingDown())
        StoreDuration();
}

void GameItemPowerUp::StoreDuration() const
{
    BaseProfile::StoreValue(static_cast<std::int32_t>(RemainingDuration()), DurationKey());
}

void GameItemPowerUp::StoreTimers() const
{
    StoreBatch batch;
    BaseProfile::StoreValue(cdStartTime, CdStartKey());
    StoreDuration();
}
