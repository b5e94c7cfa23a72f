#pragma once

#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

struct Sprite;

// A sprite standing in the world (a marker over a quest giver, a sign): a flat picture in its object's
// XY plane, seen from both sides, sized by the sprite's pixels per unit and placed by its pivot, tinted
// by its colour and drawn blended on its object's layer. Without a sprite it draws nothing.
class SpriteRenderer : public Renderer
{
public:
    SpriteRenderer();

    const Sprite* GetSprite() const { return sprite; }
    void SetSprite(const Sprite* value);
    const Color& GetColor() const { return color; }
    void SetColor(const Color& value) { color = value; }

    Bounds GetBounds() const override;
    void Collect(RenderCollector& collector) override;

protected:
    void OnEnable() override;

private:
    void Rebuild();

    const Sprite* sprite = nullptr;
    Color color = Color::White;
    Mesh quad{"Sprite"};
    Material material{"Sprites/Default"}; // carries the sprite's texture
};
