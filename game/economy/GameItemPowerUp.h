#pragma once

#include "game/economy/GameItem.h"

#include <cstdint>
#include <string>
#include <string_view>

// A timed power-up: each owned unit is worth Duration seconds of effect. Switched on, it spends its
// time with the game's scaled time and switches itself off at 0; switched off, it waits Cooldawn
// real seconds before it can be used again. The time left and the cooldown's start are saved under
// "duration" and "cdStart" followed by the ID.
class GameItemPowerUp : public GameItem
{
public:
    static constexpr std::string_view DurationKeyPrefix = "duration";
    static constexpr std::string_view CdStartKeyPrefix = "cdStart";

    void Reflect(FieldVisitor& visitor) override;

    // Without cooldown, with time left, or once the cooldown is over.
    bool CanBeEquiped() const override;
    // Reads the saved timers (a missing or damaged one is read as a fresh grant's and stored), and
    // refills the time once the cooldown is over.
    void UpdateItem() override;
    // A grant is never on cooldown: its start lies a whole cooldown back, and the time is refilled.
    void OnBuy() override;
    virtual void Activate();
    // Starts the cooldown and saves the time left.
    virtual void Deactivate();
    // Duration times the owned count, saved.
    void ResetDuration();

    int RemainingDuration() const; // whole seconds of effect left
    void SetRemainingDuration(int seconds);
    int RemainingCooldawn() const { return remainingCooldawn; }
    void SetRemainingCooldawn(int seconds) { remainingCooldawn = seconds; }
    bool isActive() const { return active; }
    void SetIsActive(bool value) { active = value; }

    std::string DurationKey() const;
    std::string CdStartKey() const;

    int Duration = 60;            // seconds of effect per owned unit
    std::int64_t Cooldawn = 600;  // seconds after switching off before it can be used again
    bool OffCD = false;           // no cooldown: always equippable, and the HUD strip leaves it out
    std::int64_t cdStartTime = 0; // file-time ticks of the cooldown's start

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    int FullDuration() const; // Duration times the owned count
    // A whole cooldown back from now: a grant's start, so it is never on cooldown.
    std::int64_t GrantedCdStart() const;
    void StoreDuration() const;
    void StoreTimers() const;

    double remainingSeconds = 0.0; // exact, spent frame by frame; RemainingDuration truncates it
    int remainingCooldawn = 0;     // as UpdateItem last computed it
    bool active = false;
};
