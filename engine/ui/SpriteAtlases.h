#pragma once

#include "engine/ui/SpriteAtlas.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

// The run's sprite atlases, each read from the resources on first use and kept for the run, so the
// sprites images point at live as long as the game does. A sprite is named by its atlas's path and
// its own name: "UI/Hud/Fire" is the sprite "Fire" of the atlas "UI/Hud".
class SpriteAtlases
{
public:
    // The current run's sprite of that path; null, logged once per atlas or sprite, when missing.
    static const Sprite* Find(std::string_view spritePath);

    const SpriteAtlas* GetAtlas(std::string_view atlasPath);
    const Sprite* GetSprite(std::string_view spritePath);
    // An atlas from a document and picture in memory (tests, generated content); replaces one of that path.
    const SpriteAtlas& Add(std::string atlasPath, const JsonValue& document,
                           std::unique_ptr<Texture2D> texture);

private:
    // A failed load stays as a null entry, so its error is logged once and not every frame.
    std::map<std::string, std::unique_ptr<SpriteAtlas>, std::less<>> atlases;
    std::set<std::string, std::less<>> missingSprites;
};
