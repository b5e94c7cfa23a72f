#pragma once

#include "engine/core/Component.h"
#include "engine/core/OrderedMap.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Each local calendar day a few shop items the player does not own are on sale. The day's draw is
// stored with its day, so a restart on the same day shows the same sales; the first shop start of a
// later day draws anew.
class SalesManager : public Component
{
public:
    static constexpr std::string_view lastSalesUpdateKey = "SalesUpdateTime";
    static constexpr std::string_view currentSalesKey = "CurrentSales";

    // The sales in force: item ID to percent off.
    static OrderedMap<int, int> currentSales;

    // The scene's, kept from its first lookup; throws "SalesManager is not initialized" when none.
    static SalesManager& Instance();

    void Reflect(FieldVisitor& visitor) override;

    // Once, after the registry, the equipment and the owned counts are set up.
    void Init();
    // Keeps the day's stored sales, or on a new day draws and stores new ones.
    void UpdateSales();
    // The item's percent off; 0 when it is not on sale.
    static float GetSale(int itemID);
    // The same, with the badge of that percent (10, 20, 30 in SalesSprites' order); empty otherwise.
    int GetSale(int itemID, std::string& sprite) const;

    int SalesCount = 2;
    std::vector<int> SalesValues{10, 20, 30};
    std::vector<std::string> SalesSprites; // badge sprite paths for 10, 20 and 30 percent
    bool DebugLog = false;
    std::int64_t lastSalesUpdateTime = 0; // the local midnight of the last draw's day, as file-time ticks

private:
    void Draw();

    bool inited = false;
};
