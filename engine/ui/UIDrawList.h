#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

#include <cstdint>
#include <string>
#include <vector>

class Material;
class Texture;

// A rectangle on the screen in pixels from the TOP LEFT (x right, y down), the renderer's frame. The
// toolkit lays out from the bottom left like touches do and converts once, when it emits the list.
struct UIScreenRect
{
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    bool operator==(const UIScreenRect&) const = default;
};

struct UIVertex
{
    Vector2 position; // screen pixels from the top left
    Vector2 uv;       // 0..1 across the texture, (0, 0) at its bottom-left corner, v up
    Color color;      // multiplies the texture; alpha already holds canvas-group alpha and fades
};

enum class UIDrawKind
{
    Triangles, // indices [firstIndex, firstIndex + indexCount) of the list, three per triangle
    Text,      // one UTF-8 string laid out in a box
};

struct UIDrawCommand
{
    UIDrawKind kind = UIDrawKind::Triangles;
    UIScreenRect clip; // scissor: nothing of this command shows outside it

    // Triangles.
    const Texture* texture = nullptr;   // null: plain colour (a white texture)
    const Material* material = nullptr; // null: the default UI material
    int firstIndex = 0;
    int indexCount = 0;

    // Text.
    std::string text;       // UTF-8; Latin, Cyrillic and CJK
    float fontSize = 14.0f; // pixels, already scaled by the canvas
    Color color;            // with its alpha
    UIScreenRect box;       // the text's rectangle
    float alignX = 0.0f;    // 0 left, 0.5 centred, 1 right within the box
    float alignY = 0.0f;    // 0 top, 0.5 middle, 1 bottom within the box
    bool wrap = false;      // break lines at the box's width
};

// What the UI toolkit asks the renderer to draw in one frame, drawn in order after every camera,
// with blending on and depth off. Rebuilt each frame in the UI layout phase; the renderer only reads
// it. Successive triangles with the same texture, material and clip share one command.
class UIDrawList
{
public:
    // Corners in order top left, top right, bottom right, bottom left (any rotation allowed).
    void AddQuad(const Vector2 (&corners)[4], const Vector2 (&uvs)[4], Color color, const Texture* texture,
                 const Material* material, const UIScreenRect& clip);
    // A convex polygon as a fan around its first point (radial fills).
    void AddFan(const std::vector<UIVertex>& points, const Texture* texture, const Material* material,
                const UIScreenRect& clip);
    void AddText(UIDrawCommand text); // kind is set to Text
    void Clear();

    const std::vector<UIVertex>& GetVertices() const { return vertices; }
    const std::vector<std::uint32_t>& GetIndices() const { return indices; }
    const std::vector<UIDrawCommand>& GetCommands() const { return commands; }

private:
    UIDrawCommand& TrianglesCommand(const Texture* texture, const Material* material,
                                    const UIScreenRect& clip);

    std::vector<UIVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<UIDrawCommand> commands;
};
