/*
 * Draws a sprite as a flat quad in the object's local XY plane. SetSprite() rebuilds the quad and
 * the material's texture at once, and GetBounds() and Collect() then only place that quad with the
 * object's matrix. Later edits to the sprite's rectangle, pivot or scale show only after another
 * SetSprite().
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderCollector.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

static const bool spriteRendererType = ComponentTypes::Register<SpriteRenderer>("SpriteRenderer");

SpriteRenderer::SpriteRenderer()
{
    SetCastShadows(false);
}

void SpriteRenderer::SetSprite(const Sprite* value)
{
    sprite = value;
    Rebuild();
}

void SpriteRenderer::OnEnable()
{
    // Runs first so that a material named by the document is already in place; filling the slot
    // earlier would make the base skip it.
    Renderer::OnEnable();
    if (!GetSharedMaterial())
        SetSharedMaterial(&material);
}

void SpriteRenderer::Rebuild()
{
    quad.Clear();
    // The texture is only read through the material; Material's slots take it writable.
    material.SetTexture(sprite ? const_cast<Texture2D*>(sprite->texture) : nullptr);
    if (!sprite)
        return;
    const Vector2 size = sprite->GetSizeInUnits();
    // Puts the pivot at the local origin: a 2 x 1 sprite with pivot (0.5, 0.5) starts at (-1,
    // -0.5).
    const float left = -sprite->pivot.x * size.x;
    const float bottom = -sprite->pivot.y * size.y;
    const Rect uv = sprite->GetUvRect();
    quad.SetVertices({{left, bottom, 0},
                      {left, bottom + size.y, 0},
                      {left + size.x, bottom + size.y, 0},
                      {left + size.x, bottom, 0}});
    quad.SetNormals({Vector3::Back, Vector3::Back, Vector3::Back, Vector3::Back});
    quad.SetUV(
        {{uv.XMin(), uv.YMin()}, {uv.XMin(), uv.YMax()}, {uv.XMax(), uv.YMax()}, {uv.XMax(), uv.YMin()}});
    quad.SetTriangles({0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2}); // front toward -Z, and the back
    quad.RecalculateBounds();
}

Bounds SpriteRenderer::GetBounds() const
{
    if (!sprite)
        return Renderer::GetBounds();
    return RenderCollector::WorldBounds(quad.GetBounds(), GetTransform().GetLocalToWorldMatrix());
}

void SpriteRenderer::Collect(RenderCollector& collector)
{
    if (!sprite)
        return;
    // The colour goes along with the draw, so tinting one sprite leaves its material unchanged.
    collector.AddMesh(quad, GetDrawnMaterial(), GetTransform().GetLocalToWorldMatrix(),
                      GetGameObject().GetLayer(), GetCastShadows(), color);
}
