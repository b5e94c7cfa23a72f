#include "game/vehicles/BodyMaterial.h"

#include "engine/core/StaticReset.h"
#include "engine/render/Material.h"

#include <map>
#include <memory>
#include <tuple>

namespace
{
using Key = std::tuple<std::string, std::string, float, float, float, float>;

// Renderers hold their materials by pointer, so the paints outlive every vehicle of a run.
std::map<Key, std::unique_ptr<Material>>& Paints()
{
    static std::map<Key, std::unique_ptr<Material>> paints;
    return paints;
}

const bool paintsReset = StaticReset::Register([] { Paints().clear(); });
} // namespace

Material& BodyMaterial::Get() const
{
    auto& slot = Paints()[Key(Name, Shader, Color.r, Color.g, Color.b, Color.a)];
    if (!slot)
    {
        slot = std::make_unique<Material>(Shader);
        slot->SetColor(Color);
        slot->SetName(Name);
    }
    return *slot;
}
