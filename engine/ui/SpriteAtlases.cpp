/*
 * Finds sprites by path and loads their atlases on demand. Find asks the current run's instance,
 * GetSprite splits the path, and GetAtlas returns the cached atlas or reads its document and
 * picture. Failed atlases and unknown sprite paths are remembered too, so a lookup repeated every
 * frame neither reloads nor logs again.
 */
#include "engine/ui/SpriteAtlases.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/render/Texture.h"

const Sprite* SpriteAtlases::Find(std::string_view spritePath)
{
    return Runtime::Current().GetService<SpriteAtlases>().GetSprite(spritePath);
}

const SpriteAtlas* SpriteAtlases::GetAtlas(std::string_view atlasPath)
{
    if (auto known = atlases.find(atlasPath); known != atlases.end())
        return known->second.get();
    // The slot is made before loading, so the early return below leaves the null entry that marks
    // a failure. References to map elements survive later insertions.
    std::unique_ptr<SpriteAtlas>& slot = atlases[std::string(atlasPath)];
    std::optional<JsonValue> document = Resources::LoadJson(atlasPath); // logs what is missing
    if (!document)
        return nullptr;
    std::string picture(atlasPath);
    if (const JsonValue* named = document->IsObject() ? document->Find("texture") : nullptr)
        picture = named->GetString();
    auto texture = std::make_unique<Texture2D>(1, 1, picture); // white until its picture is read
    std::optional<std::vector<std::uint8_t>> bytes = Resources::LoadBytes(picture, ResourceKind::Picture);
    if (!bytes || !texture->LoadImage(*bytes))
        Log::Error("SpriteAtlases: atlas '", atlasPath, "' has no readable picture '", picture,
                   "'; its sprites show white");
    slot = std::make_unique<SpriteAtlas>(std::string(atlasPath), *document, std::move(texture));
    return slot.get();
}

const Sprite* SpriteAtlases::GetSprite(std::string_view spritePath)
{
    // The last slash splits, since atlas paths contain slashes themselves. Without a slash atlas
    // is null, and the substr with slash + 1 is not evaluated.
    std::size_t slash = spritePath.rfind('/');
    const SpriteAtlas* atlas =
        slash == std::string_view::npos ? nullptr : GetAtlas(spritePath.substr(0, slash));
    const Sprite* sprite = atlas ? atlas->Find(spritePath.substr(slash + 1)) : nullptr;
    if (!sprite && !missingSprites.contains(spritePath))
    {
        missingSprites.emplace(spritePath);
        Log::Error("SpriteAtlases: no sprite '", spritePath, "' (an atlas path, a slash and a sprite name)");
    }
    return sprite;
}

const SpriteAtlas& SpriteAtlases::Add(std::string atlasPath, const JsonValue& document,
                                      std::unique_ptr<Texture2D> texture)
{
    // Replacing an atlas destroys the old one with its sprites, so pointers into it must be
    // dropped first. A path already in missingSprites is still found if the new atlas has it, as
    // that set only silences the log.
    std::unique_ptr<SpriteAtlas>& slot = atlases[atlasPath];
    slot = std::make_unique<SpriteAtlas>(atlasPath, document, std::move(texture));
    return *slot;
}
