/*
 * Collects quads, fans and text as commands in drawing order, with all triangles sharing one
 * vertex array and one index array. AddQuad and AddFan first ask TrianglesCommand for a command,
 * which is either the last one or a new one, then append their indices and raise its indexCount to
 * match.
 */
#include "engine/ui/UIDrawList.h"

// The reference points into commands and holds only until that vector grows, so callers finish
// with it before adding another command.
UIDrawCommand& UIDrawList::TrianglesCommand(const Texture* texture, const Material* material,
                                            const UIScreenRect& clip)
{
    // Only the last command may be extended; joining an earlier one would draw the new triangles
    // too soon.
    if (!commands.empty())
    {
        UIDrawCommand& last = commands.back();
        if (last.kind == UIDrawKind::Triangles && last.texture == texture && last.material == material &&
            last.clip == clip)
            return last;
    }
    UIDrawCommand command;
    command.texture = texture;
    command.material = material;
    command.clip = clip;
    // The new run starts where the indices end now, so the command must be opened before its
    // indices are appended.
    command.firstIndex = static_cast<int>(indices.size());
    commands.push_back(command);
    return commands.back();
}

void UIDrawList::AddQuad(const Vector2 (&corners)[4], const Vector2 (&uvs)[4], Color color,
                         const Texture* texture, const Material* material, const UIScreenRect& clip)
{
    UIDrawCommand& command = TrianglesCommand(texture, material, clip);
    // Indices count from the start of the whole list: with 16 vertices present, a quad adds 16,
    // 17, 18, 16, 18, 19.
    auto base = static_cast<std::uint32_t>(vertices.size());
    for (int corner = 0; corner < 4; ++corner)
        vertices.push_back({corners[corner], uvs[corner], color});
    for (std::uint32_t index : {0u, 1u, 2u, 0u, 2u, 3u})
        indices.push_back(base + index);
    command.indexCount += 6;
}

void UIDrawList::AddFan(const std::vector<UIVertex>& points, const Texture* texture, const Material* material,
                        const UIScreenRect& clip)
{
    // Checked before a command is requested, so that no empty one is left behind.
    if (points.size() < 3)
        return;
    UIDrawCommand& command = TrianglesCommand(texture, material, clip);
    auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), points.begin(), points.end());
    // A fan of n points gives n - 2 triangles: 5 points make (0, 1, 2), (0, 2, 3) and (0, 3, 4),
    // counted from base.
    for (std::uint32_t point = 1; point + 1 < points.size(); ++point)
    {
        indices.push_back(base);
        indices.push_back(base + point);
        indices.push_back(base + point + 1);
        command.indexCount += 3;
    }
}

void UIDrawList::AddText(UIDrawCommand text)
{
    text.kind = UIDrawKind::Text;
    commands.push_back(std::move(text));
}

void UIDrawList::Clear()
{
    vertices.clear();
    indices.clear();
    commands.clear();
}
