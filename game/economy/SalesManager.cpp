/*
 * Draws the day's discounted shop items at random and keeps them in the profile. Init reads the
 * day of the last draw and calls UpdateSales, which either reads the stored map back or, on
 * another day, has Draw pick from the item registry and store the result with its day. Prices and
 * badges then come from one static map of item ID to percent. The registry has to be filled before
 * Init, because the draw walks it.
 */
#include "game/economy/SalesManager.h"

#include "engine/core/Clock.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/math/Random.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/BaseProfile.h"
#include "game/economy/ItemsManager.h"
#include "game/economy/ShopManager.h"
#include "game/economy/TimeManager.h"

#include <algorithm>
#include <iterator>

OrderedMap<int, int> SalesManager::currentSales;

static const bool currentSalesReset = StaticReset::Register([] { SalesManager::currentSales.Clear(); });
static const bool salesManagerType = ComponentTypes::Register<SalesManager>("SalesManager");

namespace
{
// Goods the player could buy with money today: not owned, not a header, shown in the shop, priced.
bool IsEligible(const GameItem& item)
{
    const ShopVariables& shop = item.ShopVariables;
    return !shop.isDivision && !shop.HideInShop && !shop.gemPrice && shop.price != 0 &&
           !ShopManager::BoughtAlredy(item);
}

// The position is also the index into SalesSprites: 20 sits at index 1 and takes the second
// sprite.
constexpr int BadgePercents[] = {10, 20, 30};
} // namespace

SalesManager& SalesManager::Instance()
{
    return *FindInstance<SalesManager>({InstanceKind::FoundInScene});
}

void SalesManager::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("SalesCount", SalesCount);
    visitor.Field("SalesValues", SalesValues);
    visitor.Field("SalesSprites", SalesSprites);
    visitor.Field("DebugLog", DebugLog);
}

void SalesManager::Init()
{
    if (inited)
        return;
    lastSalesUpdateTime = BaseProfile::ResolveValueOrReplace<std::int64_t>(lastSalesUpdateKey, 0);
    // A first run stores today, while the field keeps 0 so that this start draws at once.
    if (lastSalesUpdateTime == 0)
        BaseProfile::StoreValue(Clock::Current().TodayLocalMidnightUtcTicks(), lastSalesUpdateKey);
    UpdateSales();
    inited = true;
}

void SalesManager::UpdateSales()
{
    if (!TimeManager::AnotherDay(lastSalesUpdateTime))
    {
        // The fallback is an empty map, so a day without a stored draw has no sales until the next
        // one.
        currentSales = BaseProfile::ResolveValueOrReplace(currentSalesKey, OrderedMap<int, int>{});
        return;
    }
    Draw();
    if (DebugLog)
        for (const auto& [id, percent] : currentSales)
            if (const GameItem* item = ItemsManager::Instance().GetItem(id))
                Log::Info(percent, " sale for item ", item->ShopVariables.Name);
}

float SalesManager::GetSale(int itemID)
{
    const int* percent = currentSales.Find(itemID);
    return percent ? static_cast<float>(*percent) : 0.0f;
}

int SalesManager::GetSale(int itemID, std::string& sprite) const
{
    int percent = static_cast<int>(GetSale(itemID));
    // Cleared first, so a path from an earlier call cannot survive when no badge fits.
    sprite.clear();
    auto badge = std::find(std::begin(BadgePercents), std::end(BadgePercents), percent);
    std::size_t index = static_cast<std::size_t>(badge - std::begin(BadgePercents));
    // The sprite list is set from outside and may be shorter than the percents: 30 has index 2,
    // and with two sprites the path stays empty.
    if (badge != std::end(BadgePercents) && index < SalesSprites.size())
        sprite = SalesSprites[index];
    return percent;
}

void SalesManager::Draw()
{
    currentSales.Clear();
    if (SalesValues.empty())
        Log::Error("SalesManager on '", GetName(), "': no SalesValues to draw from; no sales today");
    else
    {
        // The registry's first item is never drawn.
        std::vector<int> eligible;
        const OrderedMap<int, Ref<GameItem>>& items = ItemsManager::Instance().GetItems();
        for (std::size_t position = 1; position < items.Size(); ++position)
            if (const GameItem* item = items.At(position).second.Get(); item && IsEligible(*item))
                eligible.push_back(item->ID);
        Random& random = Random::Global();
        // Stops early when the goods run out: one eligible item gives one sale even with
        // SalesCount at 2.
        for (int placed = 0; placed < SalesCount && !eligible.empty(); ++placed)
        {
            auto chosen = eligible.begin() + random.Range(0, static_cast<int>(eligible.size()));
            currentSales.Set(
                *chosen,
                SalesValues[static_cast<std::size_t>(random.Range(0, static_cast<int>(SalesValues.size())))]);
            // Taken out of the pool, since drawing the same ID twice would fill one map entry
            // twice and leave the day a sale short.
            eligible.erase(chosen);
        }
    }
    // Set even when nothing was drawn, so an empty result also holds until the next local day.
    lastSalesUpdateTime = Clock::Current().TodayLocalMidnightUtcTicks();
    StoreBatch batch; // the day and its draw together
    BaseProfile::StoreValue(currentSales, currentSalesKey);
    BaseProfile::StoreValue(lastSalesUpdateTime, lastSalesUpdateKey);
}
