#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

class GameItem;
class GameItemPowerUp;

// Turns items into equipment on the hero: the one entry for equip requests. It loads the saved
// loadout at start; by the item's kind it pays out a bonus or switches a power-up.
class StuffManager : public Component
{
public:
    // The power-ups switched on, in the order they were switched on; the HUD strip lists them.
    static std::vector<Ref<GameItemPowerUp>> ActivePowerUps;

    // The stored instance, else the scene's; throws "StuffManager is not initialized" when none.
    static StuffManager& Instance();

    void Init();
    // Raises the equip event first, whatever the outcome; equipOnly never takes an item off.
    void EquipItem(GameItem* item, bool equipOnly);
    // Whether the shop should equip the item by itself when it is given.
    bool CanEquipInstantly(const GameItem& item, bool onBuy) const;
    bool AlredyEquiped(const GameItem& item) const;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void ProceedBonus(GameItem& item);
    void ProceedPowerUp(GameItem& item, bool equipOnly);
};
