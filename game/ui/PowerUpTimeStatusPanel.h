#pragma once

#include "engine/core/Component.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Ref.h"
#include "game/core/SlowUpdateProc.h"

#include <vector>

class AspectRatioFitter;
class GameItemPowerUp;
class GameObject;
class GridLayoutGroup;
class PowerUpTimeStatusItem;
class RectTransform;
class UIImage;

// The HUD strip of the power-ups switched on, one pooled entry each. Every 2 s of physics time it
// drops the entries of power-ups switched off, lists the new ones, and hides itself while empty.
class PowerUpTimeStatusPanel : public Component
{
public:
    static constexpr int CheckActualPowerUpPeriod = 2; // seconds

    void Reflect(FieldVisitor& visitor) override;

    void CheckActualPowerUp();
    void FillContent();

    const std::vector<Ref<GameItemPowerUp>>& GetTrackedPowerUps() const { return trackedPowerUps; }
    PowerUpTimeStatusItem* EntryOf(const GameItemPowerUp& powerUp) const;

    Ref<RectTransform> ContentContainer; // the entries' parent
    Ref<GameObject> StatusItemPrefab;    // the entry template, taken from its pool
    Ref<AspectRatioFitter> Fitter;       // optional: widens the strip with its entries
    Ref<GridLayoutGroup> Grid;           // optional
    float AdditionalAspectRatio = 0.5f;  // added to the entry count for the strip's aspect ratio
    int MaxShowedItemsCount = 0;         // above 0: at most this many entries
    int MinRemainingDurationToShow = 0;  // above 0: only power-ups with at most this many seconds left

protected:
    void OnEnable() override;
    void OnFixedUpdate() override;

private:
    void SetVisible(bool visible);

    std::vector<Ref<GameItemPowerUp>> trackedPowerUps; // in order of listing
    OrderedMap<Ref<GameItemPowerUp>, Ref<PowerUpTimeStatusItem>> powerUpToStatus;
    SlowUpdateProc slowUpdateProc{[this] { CheckActualPowerUp(); }, CheckActualPowerUpPeriod};
};
