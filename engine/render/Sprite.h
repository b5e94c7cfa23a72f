#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

#include <memory>
#include <string>

class Texture2D;

// A picture cut from a texture: a rectangle of its pixels (from its bottom left, like texture
// coordinates), the pivot as a fraction of that rectangle and how many pixels make one world unit.
// The UI's atlas documents list them (engine/ui/SpriteAtlas); a button's pictures for its highlighted,
// pressed and disabled states are sprites of the same atlas, linked from its normal one.
struct Sprite
{
    std::string name; // within its atlas
    std::string path; // "<atlas path>/<name>", what documents write
    const Texture2D* texture = nullptr;
    Rect rect;                 // pixels
    Vector2 pivot{0.5f, 0.5f}; // the centre unless the atlas says otherwise
    float pixelsPerUnit = 100.0f;
    const Sprite* highlighted = nullptr; // null where the atlas names none
    const Sprite* pressed = nullptr;
    const Sprite* disabled = nullptr;

    Rect GetUvRect() const; // the rectangle in 0..1 of its texture; the whole texture without one
    Vector2 GetSizeInUnits() const;
    // The sprite's own pixels as a texture of their own (a portrait cut from a sheet); a 1 x 1 white
    // one, logged, when the sprite has no texture.
    std::unique_ptr<Texture2D> ExtractTexture() const;
};
