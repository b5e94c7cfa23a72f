#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A plain RGBA picture, eight bits a channel, rows from the top: what a screenshot, a texture file or a
// tool's off-screen render becomes before it is saved or uploaded.
class Image
{
public:
    Image() = default;
    Image(int width, int height); // transparent black
    Image(int width, int height, std::vector<std::uint8_t> rgba);

    int GetWidth() const { return width; }
    int GetHeight() const { return height; }
    bool IsEmpty() const { return width == 0 || height == 0; }
    const std::vector<std::uint8_t>& GetPixels() const { return pixels; }
    std::vector<std::uint8_t>& GetPixels() { return pixels; }

    void Fill(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);
    // Coordinates outside the picture read transparent black and write nothing.
    std::uint32_t GetPixel(int x, int y) const; // 0xRRGGBBAA
    void SetPixel(int x, int y, std::uint32_t rgba);

    // GL reads the framebuffer bottom row first; pictures on disk start at the top.
    void FlipVertically();
    // Each source pixel becomes factor x factor pixels; factors below 1 give a copy.
    Image Enlarged(int factor) const;
    // The rectangle clipped to the picture; an empty image when nothing is left.
    Image Cropped(int x, int y, int cropWidth, int cropHeight) const;

    // False (and a logged error naming the path) when the file cannot be written.
    bool WritePng(const std::string& path) const;
    std::vector<std::uint8_t> EncodePng() const;
    // An empty image and a logged error when the bytes are not a picture stb can read.
    static Image DecodePng(const std::vector<std::uint8_t>& bytes, const std::string& what);
    static Image ReadPng(const std::string& path);

private:
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};
