/*
 * Keeps RGBA pixels in one tightly packed byte vector, edits and copies them, and turns them into
 * PNG and back through stb. The code counts on the vector holding width * height * 4 bytes.
 * Enlarged and Cropped build a new image with GetPixel and SetPixel, WritePng saves what EncodePng
 * returns, and ReadPng passes the file's bytes to DecodePng, which ends in the constructor that
 * checks the size.
 */
#include "engine/render/Image.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <utility>

constexpr int Channels = 4;

// A negative side counts as 0. The byte count uses this->width and this->height, the clamped
// members, because the bare names mean the raw parameters.
Image::Image(int width, int height)
    : width(std::max(0, width)), height(std::max(0, height)),
      pixels(static_cast<std::size_t>(this->width) * this->height * Channels, 0)
{
}

Image::Image(int width, int height, std::vector<std::uint8_t> rgba)
    : width(width), height(height), pixels(std::move(rgba))
{
    // A 2 x 2 picture needs 16 bytes; 15 are refused, since the pixel offsets would run past the
    // end.
    if (width < 0 || height < 0 || pixels.size() != static_cast<std::size_t>(width) * height * Channels)
    {
        Log::Error("Image: ", pixels.size(), " bytes do not make a ", width, " x ", height,
                   " RGBA picture, using an empty image");
        *this = Image();
    }
}

void Image::Fill(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a)
{
    for (std::size_t i = 0; i < pixels.size(); i += Channels)
    {
        pixels[i] = r;
        pixels[i + 1] = g;
        pixels[i + 2] = b;
        pixels[i + 3] = a;
    }
}

std::uint32_t Image::GetPixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return 0;
    // Rows follow each other without padding: in a picture 3 wide, pixel (2, 1) starts at byte (1
    // * 3 + 2) * 4 = 20.
    const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * Channels];
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

void Image::SetPixel(int x, int y, std::uint32_t rgba)
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return;
    std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * Channels];
    p[0] = static_cast<std::uint8_t>(rgba >> 24);
    p[1] = static_cast<std::uint8_t>(rgba >> 16);
    p[2] = static_cast<std::uint8_t>(rgba >> 8);
    p[3] = static_cast<std::uint8_t>(rgba);
}

void Image::FlipVertically()
{
    const std::size_t row = static_cast<std::size_t>(width) * Channels;
    // Stops at half the height, as going on would swap the rows back. With 5 rows, 0 trades with 4
    // and 1 with 3, and row 2 stays.
    for (int y = 0; y < height / 2; ++y)
        std::swap_ranges(pixels.begin() + y * row, pixels.begin() + (y + 1) * row,
                         pixels.begin() + (height - 1 - y) * row);
}

Image Image::Enlarged(int factor) const
{
    if (factor <= 1)
        return *this;
    Image result(width * factor, height * factor);
    // Integer division picks the source pixel: at factor 2, columns 4 and 5 both read column 2.
    for (int y = 0; y < result.height; ++y)
        for (int x = 0; x < result.width; ++x)
            result.SetPixel(x, y, GetPixel(x / factor, y / factor));
    return result;
}

Image Image::Cropped(int x, int y, int cropWidth, int cropHeight) const
{
    // Each edge is clamped by itself, so a rectangle starting outside loses that part instead of
    // sliding in: x -1 and width 3 leave columns 0 and 1.
    const int left = std::clamp(x, 0, width);
    const int top = std::clamp(y, 0, height);
    const int right = std::clamp(x + std::max(0, cropWidth), 0, width);
    const int bottom = std::clamp(y + std::max(0, cropHeight), 0, height);
    Image result(right - left, bottom - top);
    for (int row = top; row < bottom; ++row)
        for (int column = left; column < right; ++column)
            result.SetPixel(column - left, row - top, GetPixel(column, row));
    return result;
}

std::vector<std::uint8_t> Image::EncodePng() const
{
    std::vector<std::uint8_t> bytes;
    if (IsEmpty())
        return bytes;
    // Appends, because stb may deliver the PNG in several pieces. The lambda captures nothing so
    // that it converts to stb's function pointer; the vector arrives through context.
    auto append = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<std::uint8_t>*>(context);
        const auto* begin = static_cast<const std::uint8_t*>(data);
        out->insert(out->end(), begin, begin + size);
    };
    stbi_write_png_to_func(append, &bytes, width, height, Channels, pixels.data(), width * Channels);
    return bytes;
}

bool Image::WritePng(const std::string& path) const
{
    const std::vector<std::uint8_t> bytes = EncodePng();
    // An empty image encodes to no bytes, so it ends here too.
    if (bytes.empty())
    {
        Log::Error("Image: cannot encode the ", width, " x ", height, " PNG '", path, "'");
        return false;
    }
    return Files::WriteBytes(path, bytes); // a crash mid-write leaves the old picture, never half of one
}

Image Image::DecodePng(const std::vector<std::uint8_t>& bytes, const std::string& what)
{
    int w = 0;
    int h = 0;
    int channelsInFile = 0;
    // Asking for four channels makes stb convert grey or RGB files, so the buffer has w * h * 4
    // bytes whatever channelsInFile says.
    stbi_uc* data = bytes.empty() ? nullptr
                                  : stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w,
                                                          &h, &channelsInFile, Channels);
    if (!data)
    {
        Log::Error("Image: '", what, "' is not a readable picture (",
                   bytes.empty() ? "no bytes" : stbi_failure_reason(), "), using an empty image");
        return Image();
    }
    // The pixels are copied out first because stb owns its buffer and it must go back through
    // stbi_image_free.
    std::vector<std::uint8_t> rgba(data, data + static_cast<std::size_t>(w) * h * Channels);
    stbi_image_free(data);
    return Image(w, h, std::move(rgba));
}

Image Image::ReadPng(const std::string& path)
{
    // When ReadBytes gives no value, the empty vector makes DecodePng log the path and return an
    // empty image.
    return DecodePng(Files::ReadBytes(path).value_or(std::vector<std::uint8_t>()), path);
}
