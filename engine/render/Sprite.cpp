/*
 * Turns a sprite's pixel rectangle into texture coordinates, a world size or a texture of its own,
 * with a fallback for a missing texture or a scale that cannot be divided by.
 */
#include "engine/render/Sprite.h"

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

#include <cmath>

Rect Sprite::GetUvRect() const
{
    if (!texture || texture->GetWidth() <= 0 || texture->GetHeight() <= 0)
        return {0.0f, 0.0f, 1.0f, 1.0f};
    float width = static_cast<float>(texture->GetWidth());
    float height = static_cast<float>(texture->GetHeight());
    // A 100 x 50 rectangle at (50, 25) in a 200 x 100 texture gives (0.25, 0.25, 0.5, 0.5).
    return {rect.x / width, rect.y / height, rect.width / width, rect.height / height};
}

Vector2 Sprite::GetSizeInUnits() const
{
    // Written as a negation so that NaN ends here too, along with zero and below.
    if (!(pixelsPerUnit > 0.0f))
        return Vector2::Zero;
    return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit};
}

std::unique_ptr<Texture2D> Sprite::ExtractTexture() const
{
    if (!texture)
    {
        Log::Error("Sprite '", path, "': no texture to take pixels from; using a white one");
        return std::make_unique<Texture2D>(1, 1, name);
    }
    // The picture's rows run from the top, the sprite's rectangle from the bottom.
    int x = static_cast<int>(std::lround(rect.x));
    // Rounded, not truncated, so a width stored as 15.999 still takes 16 pixels.
    int width = static_cast<int>(std::lround(rect.width));
    int height = static_cast<int>(std::lround(rect.height));
    // In a texture 64 high, a rectangle at y = 8 with height 16 starts at row 64 - 8 - 16 = 40
    // from the top.
    int top = texture->GetHeight() - static_cast<int>(std::lround(rect.y)) - height;
    Image pixels = texture->GetImage().Cropped(x, top, width, height);
    if (pixels.IsEmpty())
    {
        Log::Error("Sprite '", path, "': its rectangle lies outside its texture; using a white one");
        return std::make_unique<Texture2D>(1, 1, name);
    }
    return std::make_unique<Texture2D>(std::move(pixels), name);
}
