#pragma once

#include "engine/core/JsonValue.h"
#include "engine/render/Sprite.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Texture2D;

// A texture and the sprites cut from it, as an atlas document among the resources describes them.
// The document sits beside its picture ("UI/Hud.json" and "UI/Hud.png") unless "texture" names
// another picture:
//   {"sprites": [{"name": "Fire", "rect": [0, 0, 128, 128], "pivot": [0.5, 0.5], "pixelsPerUnit": 100,
//                 "highlighted": "FireLit", "pressed": "FireDown", "disabled": "FireOff"}]}
// rect is x, y, width, height in pixels from the picture's bottom left; pivot and pixelsPerUnit may be
// left out. A bad entry is logged and skipped, the rest kept.
class SpriteAtlas
{
public:
    // path: the atlas's resource path, which prefixes its sprites' paths and names it in the log.
    SpriteAtlas(std::string path, const JsonValue& document, std::unique_ptr<Texture2D> texture);
    ~SpriteAtlas();
    SpriteAtlas(const SpriteAtlas&) = delete;
    SpriteAtlas& operator=(const SpriteAtlas&) = delete;

    const std::string& GetPath() const { return path; }
    const Texture2D& GetTexture() const { return *texture; }
    const Sprite* Find(std::string_view name) const; // null when it has none of that name
    std::size_t GetSpriteCount() const { return sprites.size(); }

private:
    Sprite* ReadSprite(const JsonValue& entry); // the new sprite, or null when the entry was skipped
    void LinkStates(Sprite& sprite, const JsonValue& entry);
    Sprite* Named(std::string_view name) const;

    std::string path;
    std::unique_ptr<Texture2D> texture;
    std::vector<std::unique_ptr<Sprite>> sprites; // apart, so pointers to them stay put
};
