#pragma once

#include "engine/render/GpuResource.h"
#include "engine/render/Image.h"

#include <cstdint>
#include <string>
#include <vector>

enum class TextureFilter
{
    Point,
    Bilinear,
};

enum class TextureWrap
{
    Repeat,
    Clamp,
};

// What a material or a UI image samples: a picture in memory (Texture2D) or a camera's target
// (RenderTexture).
class Texture
{
public:
    virtual ~Texture() = default;

    const std::string& GetName() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    int GetWidth() const { return width; }
    int GetHeight() const { return height; }
    TextureFilter GetFilter() const { return filter; }
    void SetFilter(TextureFilter value) { filter = value; }
    TextureWrap GetWrap() const { return wrap; }
    void SetWrap(TextureWrap value) { wrap = value; }

    std::uint64_t GetVersion() const { return version; }
    const GpuSlot& GetGpuSlot() const { return gpu; }

protected:
    Texture(std::string name, int width, int height);
    void SetSize(int newWidth, int newHeight);
    void Changed() { ++version; }

private:
    std::string name;
    int width;
    int height;
    TextureFilter filter = TextureFilter::Bilinear;
    TextureWrap wrap = TextureWrap::Repeat;
    std::uint64_t version = 1;
    GpuSlot gpu;
};

// A picture the game owns: loaded from PNG bytes, cut from a sprite or drawn pixel by pixel.
class Texture2D : public Texture
{
public:
    Texture2D(int width, int height, std::string name = {}); // opaque white until written
    explicit Texture2D(Image image, std::string name = {});

    // Replaces the picture with PNG bytes (a resource or a download). False and a logged error when they are
    // not a picture; the texture is then left as it was.
    bool LoadImage(const std::vector<std::uint8_t>& pngBytes);
    static Texture2D* White(); // the shared 1 x 1 stand-in for a missing texture

    const Image& GetImage() const { return image; }
    std::uint32_t GetPixel(int x, int y) const { return image.GetPixel(x, y); }
    void SetPixel(int x, int y, std::uint32_t rgba);
    void SetImage(Image value);

private:
    Image image;
};

// A camera's picture kept on the graphics card: a mini-map, a preview, an effect's source.
class RenderTexture : public Texture
{
public:
    RenderTexture(int width, int height, int antiAliasing = 1, std::string name = {});

    int GetAntiAliasing() const { return antiAliasing; } // samples per pixel: 1, 2, 4 or 8
    void Resize(int newWidth, int newHeight);

private:
    int antiAliasing;
};
