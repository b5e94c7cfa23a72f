/*
 * Hands out one material per shader name and exact colour, building it on the first request and
 * returning the same object afterwards.
 */
#include "engine/render/MaterialCache.h"

#include "engine/core/StaticReset.h"
#include "engine/render/Material.h"

#include <map>
#include <memory>
#include <tuple>

namespace
{
using Key = std::tuple<std::string, float, float, float, float>;

std::map<Key, std::unique_ptr<Material>>& Cache()
{
    static std::map<Key, std::unique_ptr<Material>> cache;
    return cache;
}

// Clearing destroys the materials, so references obtained from Get must not outlive a reset.
const bool cacheReset = StaticReset::Register([] { Cache().clear(); });
} // namespace

Material& MaterialCache::Get(const std::string& shader, const Color& color)
{
    // operator[] inserts an empty pointer for a new key, which marks the material as still to be
    // built.
    auto& slot = Cache()[Key(shader, color.r, color.g, color.b, color.a)];
    if (!slot)
    {
        slot = std::make_unique<Material>(shader);
        slot->SetColor(color);
        slot->SetName(shader);
    }
    return *slot;
}
