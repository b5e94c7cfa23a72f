/*
 * Keeps a texture's size within bounds and raises its version whenever its size or pixels are set,
 * so a holder of an older version can tell that its copy is stale. After construction, pictures go
 * through SetImage or SetPixel and sizes through SetSize, and these end in Changed.
 */
#include "engine/render/Texture.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <utility>

constexpr int MaxTextureSize = 8192;

namespace
{
Image OpaqueWhite(int width, int height)
{
    Image image(width, height);
    image.Fill(255, 255, 255, 255);
    return image;
}

// A size out of range goes to the nearer bound with an error: 0 becomes 1 and 10000 becomes 8192.
int ClampSize(int size, const std::string& name)
{
    if (size >= 1 && size <= MaxTextureSize)
        return size;
    const int fixed = std::clamp(size, 1, MaxTextureSize);
    Log::Error("Texture '", name, "': size ", size, " is outside 1..", MaxTextureSize, ", using ", fixed);
    return fixed;
}
} // namespace

// The parameter has been moved from by the time the sizes are checked, so the messages read the
// member, which is declared, and so initialised, before them.
Texture::Texture(std::string name, int width, int height)
    : name(std::move(name)), width(ClampSize(width, this->name)), height(ClampSize(height, this->name))
{
}

void Texture::SetSize(int newWidth, int newHeight)
{
    width = ClampSize(newWidth, name);
    height = ClampSize(newHeight, name);
    Changed();
}

Texture2D::Texture2D(int width, int height, std::string name)
    : Texture(std::move(name), width, height), image(OpaqueWhite(GetWidth(), GetHeight()))
{
}

// Taking at least 1 keeps an empty picture from logging a size error; SetImage then turns it into
// one white pixel.
Texture2D::Texture2D(Image picture, std::string name)
    : Texture(std::move(name), std::max(1, picture.GetWidth()), std::max(1, picture.GetHeight()))
{
    SetImage(std::move(picture));
}

bool Texture2D::LoadImage(const std::vector<std::uint8_t>& pngBytes)
{
    Image decoded = Image::DecodePng(pngBytes, "Texture2D '" + GetName() + "'");
    if (decoded.IsEmpty())
        return false;
    SetImage(std::move(decoded));
    return true;
}

Texture2D* Texture2D::White()
{
    static Texture2D white(1, 1, "White");
    return &white;
}

void Texture2D::SetPixel(int x, int y, std::uint32_t rgba)
{
    image.SetPixel(x, y, rgba);
    Changed();
}

void Texture2D::SetImage(Image value)
{
    image = value.IsEmpty() ? OpaqueWhite(1, 1) : std::move(value);
    // The size is read from the member because value may have been moved from.
    SetSize(image.GetWidth(), image.GetHeight());
}

RenderTexture::RenderTexture(int width, int height, int antiAliasing, std::string name)
    : Texture(std::move(name), width, height), antiAliasing(antiAliasing)
{
    if (antiAliasing != 1 && antiAliasing != 2 && antiAliasing != 4 && antiAliasing != 8)
    {
        Log::Error("RenderTexture '", GetName(), "': ", antiAliasing,
                   " samples is not 1, 2, 4 or 8, using 1");
        this->antiAliasing = 1;
    }
}

void RenderTexture::Resize(int newWidth, int newHeight)
{
    SetSize(newWidth, newHeight);
}
