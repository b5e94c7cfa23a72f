#pragma once

#include "engine/math/Rect.h"
#include "engine/ui/Graphic.h"

#include <string>

class Texture;
struct Sprite;

enum class ImageType
{
    Simple, // the whole picture over the rectangle
    Filled, // the part fillAmount says, from fillOrigin (a bar, a round cool-down)
};

enum class FillMethod
{
    Horizontal, // fillOrigin 0 from the left, 1 from the right
    Vertical,   // fillOrigin 0 from the bottom, 1 from the top
    Radial360,  // from the top, clockwise unless fillClockwise is off
};

// A picture on the canvas: a texture (null draws the plain colour) and the part of it to show, tinted
// by the colour; or a sprite, which gives both. A document names the sprite by its path
// ("sprite": "UI/Hud/Fire"), found when the image is enabled. Named apart from the renderer's Image, a bitmap
// in memory. Scale 0 or zero size shows nothing.
class UIImage : public Graphic
{
public:
    void Reflect(FieldVisitor& visitor) override;

    const Texture* GetTexture() const { return texture; }
    // uvRect: the part of the texture shown, in 0..1 from its bottom left (a sprite's rectangle).
    void SetTexture(const Texture* value, Rect uvRect = {0.0f, 0.0f, 1.0f, 1.0f});
    Rect GetUvRect() const { return uvRect; }
    const Sprite* GetSprite() const { return sprite; }
    void SetSprite(const Sprite* value);                            // null shows the plain colour
    const std::string& GetSpritePath() const { return spritePath; } // kept when the sprite is missing

    ImageType GetType() const { return type; }
    void SetType(ImageType value) { type = value; }
    FillMethod GetFillMethod() const { return fillMethod; }
    void SetFillMethod(FillMethod value) { fillMethod = value; }
    int GetFillOrigin() const { return fillOrigin; }
    void SetFillOrigin(int value) { fillOrigin = value; }
    bool IsFillClockwise() const { return fillClockwise; }
    void SetFillClockwise(bool value) { fillClockwise = value; }
    float GetFillAmount() const { return fillAmount; }
    void SetFillAmount(float value); // clamped to 0..1
    bool IsPreservingAspect() const { return preserveAspect; }
    void SetPreserveAspect(bool value) { preserveAspect = value; }

    // The rectangle the picture covers, in local units around the pivot: the element's own, or with
    // preserveAspect the largest one of the picture's shape centred in it.
    Rect GetDrawnRect() const;

    void Emit(UIDrawList& list, const UIDrawContext& context) override;

protected:
    void OnEnable() override;

private:
    void EmitRect(UIDrawList& list, const UIDrawContext& context, Rect local, Rect uv) const;
    void EmitRadial(UIDrawList& list, const UIDrawContext& context, Rect local) const;
    Vector2 UvAt(Rect local, Vector2 point) const;

    const Texture* texture = nullptr;
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};
    const Sprite* sprite = nullptr;
    std::string spritePath; // what documents read and write; empty when the picture came from code
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1.0f;
    bool preserveAspect = false;
};
