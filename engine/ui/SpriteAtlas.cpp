/*
 * Builds the sprites that a JSON document describes over one shared texture. The constructor makes
 * two passes: ReadSprite checks each entry and adds the good ones to the list, then LinkStates
 * looks up the state names of the accepted entries in that list. The sprites hold raw pointers to
 * the texture and to each other, so they are valid only while the atlas lives.
 */
#include "engine/ui/SpriteAtlas.h"

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

#include <utility>

namespace
{
// Fills `count` numbers from a JSON array of exactly that many; false when it is anything else.
bool ReadNumbers(const JsonValue* value, float* numbers, std::size_t count)
{
    // A null value counts as a failure, so callers can pass the result of Find without testing for
    // a missing key.
    if (!value || !value->IsArray() || value->Items().size() != count)
        return false;
    for (std::size_t index = 0; index < count; ++index)
    {
        // A failure here can leave the array partly written, so callers read it only after true.
        if (!value->Items()[index].IsNumber())
            return false;
        numbers[index] = static_cast<float>(value->Items()[index].GetNumber());
    }
    return true;
}
} // namespace

SpriteAtlas::SpriteAtlas(std::string path, const JsonValue& document, std::unique_ptr<Texture2D> picture)
    : path(std::move(path)), texture(std::move(picture))
{
    // From here on texture is not null, which GetTexture and ReadSprite rely on. The member is
    // spelled this->path because the parameter of the same name has been moved from.
    if (!texture)
        texture = std::make_unique<Texture2D>(1, 1, this->path); // white, like a picture that failed to load
    const JsonValue* entries = document.IsObject() ? document.Find("sprites") : nullptr;
    if (!entries || !entries->IsArray())
    {
        Log::Error("SpriteAtlas '", this->path, "': no \"sprites\" list; the atlas is empty");
        return;
    }
    // States are linked once every sprite exists: a button's pictures may be listed after it.
    std::vector<std::pair<Sprite*, const JsonValue*>> accepted;
    // Each new sprite is paired with its own entry. Linking by name instead would let a refused
    // duplicate's states reach the sprite that already holds the name.
    for (const JsonValue& entry : entries->Items())
        if (Sprite* sprite = ReadSprite(entry))
            accepted.emplace_back(sprite, &entry);
    for (const auto& [sprite, entry] : accepted)
        LinkStates(*sprite, *entry);
}

// Defined here because unique_ptr needs the complete Texture2D to delete it, and the header only
// declares that class.
SpriteAtlas::~SpriteAtlas() = default;

const Sprite* SpriteAtlas::Find(std::string_view name) const
{
    return Named(name);
}

Sprite* SpriteAtlas::Named(std::string_view name) const
{
    for (const auto& sprite : sprites)
        if (sprite->name == name)
            return sprite.get();
    return nullptr;
}

// The sprite is filled in a local unique_ptr and joins the list only at the end, so an early
// return discards it and the list holds no half-read sprite.
Sprite* SpriteAtlas::ReadSprite(const JsonValue& entry)
{
    const JsonValue* name = entry.IsObject() ? entry.Find("name") : nullptr;
    if (!name || name->GetString().empty())
    {
        Log::Error("SpriteAtlas '", path, "': a sprite has no name; skipping it");
        return nullptr;
    }
    auto sprite = std::make_unique<Sprite>();
    sprite->name = name->GetString();
    sprite->path = path + "/" + sprite->name;
    sprite->texture = texture.get();
    float rect[4];
    // rect is uninitialised until ReadNumbers returns true, so that call has to come first in the
    // condition. The negated size test also refuses NaN.
    if (!ReadNumbers(entry.Find("rect"), rect, 4) || !(rect[2] > 0.0f && rect[3] > 0.0f))
    {
        Log::Error("SpriteAtlas '", path, "': sprite '", sprite->name,
                   "' needs a rect of x, y and a positive width and height; skipping it");
        return nullptr;
    }
    sprite->rect = {rect[0], rect[1], rect[2], rect[3]};
    Rect whole{0.0f, 0.0f, static_cast<float>(texture->GetWidth()), static_cast<float>(texture->GetHeight())};
    // Touching the edge is allowed: in a picture 4 wide, x 2 with width 2 ends at 4 and passes,
    // while x 3 with width 2 ends at 5 and is refused.
    if (sprite->rect.x < 0.0f || sprite->rect.y < 0.0f || sprite->rect.XMax() > whole.XMax() ||
        sprite->rect.YMax() > whole.YMax())
    {
        Log::Error("SpriteAtlas '", path, "': sprite '", sprite->name, "' reaches outside its ",
                   texture->GetWidth(), " x ", texture->GetHeight(), " picture; skipping it");
        return nullptr;
    }
    float pivot[2];
    // Unlike a bad rect, a bad pivot or pixelsPerUnit costs only that setting; the sprite is kept
    // with its default.
    if (const JsonValue* given = entry.Find("pivot"))
    {
        if (ReadNumbers(given, pivot, 2))
            sprite->pivot = {pivot[0], pivot[1]};
        else
            Log::Error("SpriteAtlas '", path, "': sprite '", sprite->name,
                       "' has a pivot that is not two numbers; using the centre");
    }
    if (const JsonValue* given = entry.Find("pixelsPerUnit"))
    {
        float value = static_cast<float>(given->GetNumber(0.0));
        if (value > 0.0f)
            sprite->pixelsPerUnit = value;
        else
            Log::Error("SpriteAtlas '", path, "': sprite '", sprite->name,
                       "' has pixelsPerUnit that is not a positive number; using 100");
    }
    // Only accepted sprites are in the list, so a name used by a skipped entry is still free for a
    // later one.
    if (Find(sprite->name))
    {
        Log::Error("SpriteAtlas '", path, "': a second sprite named '", sprite->name, "'; keeping the first");
        return nullptr;
    }
    sprites.push_back(std::move(sprite));
    return sprites.back().get();
}

void SpriteAtlas::LinkStates(Sprite& sprite, const JsonValue& entry)
{
    // An absent key is silent and leaves target alone. A name that is not found is logged and
    // leaves null, which Selectable takes as no picture for that state.
    auto link = [&](const char* state, const Sprite*& target) {
        const JsonValue* named = entry.Find(state);
        if (!named)
            return;
        target = Find(named->GetString());
        if (!target)
            Log::Error("SpriteAtlas '", path, "': the ", state, " picture '", named->GetString(),
                       "' of sprite '", sprite.name, "' is not in the atlas; the normal one shows");
    };
    link("highlighted", sprite.highlighted);
    link("pressed", sprite.pressed);
    link("disabled", sprite.disabled);
}
