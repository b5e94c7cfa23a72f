/*
 * Draws a picture, or the part of it that a fill amount leaves, as a quad or a triangle fan in a
 * UI draw list. The picture comes from code as a texture or sprite, or from a document as a path
 * resolved on enabling. Emit first fits the rectangle to the picture's shape if asked, then cuts
 * it by the fill, with texture coordinates cut to match.
 */
#include "engine/ui/UIImage.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteAtlases.h"

#include <cmath>
#include <vector>

static const bool imageType = ComponentTypes::Register<UIImage>("UIImage");

// Texture and uvRect are not visited, so a picture given through SetTexture is not saved. The
// fields are handed over directly, past the clamp in SetFillAmount, so Emit has to cope with
// amounts outside 0..1.
void UIImage::Reflect(FieldVisitor& visitor)
{
    Graphic::Reflect(visitor);
    visitor.Field("imageType", type); // "type" names the component class in a document
    visitor.Field("fillMethod", fillMethod);
    visitor.Field("fillOrigin", fillOrigin);
    visitor.Field("fillClockwise", fillClockwise);
    visitor.Field("fillAmount", fillAmount);
    visitor.Field("preserveAspect", preserveAspect);
    visitor.Field("sprite", spritePath);
}

// Sprite and path are cleared too; a path left behind would make the next OnEnable replace this
// texture. Only the pointer is kept, so the texture must outlive its use here.
void UIImage::SetTexture(const Texture* value, Rect uv)
{
    texture = value;
    uvRect = uv;
    sprite = nullptr;
    spritePath.clear();
}

void UIImage::SetSprite(const Sprite* value)
{
    sprite = value;
    texture = value ? value->texture : nullptr;
    uvRect = value ? value->GetUvRect() : Rect{0.0f, 0.0f, 1.0f, 1.0f};
    spritePath = value ? value->path : std::string();
}

void UIImage::OnEnable()
{
    // A document (or a copy) sets the path alone; the sprite itself is found here.
    if (!spritePath.empty() && (!sprite || sprite->path != spritePath))
    {
        // The copy is needed because SetSprite overwrites spritePath, and empties it when the
        // sprite is missing. As the sprite then stays null, the next enabling looks it up again.
        std::string wanted = spritePath;
        SetSprite(SpriteAtlases::Find(wanted)); // logs a missing one
        spritePath = wanted;                    // kept, so a copy or a save still names it
    }
}

void UIImage::SetFillAmount(float value)
{
    fillAmount = Mathf::Clamp01(value);
}

// Example: a 100 x 50 picture in a 200 x 200 element has aspect 2 against 1, so the width stays
// 200 and the height becomes 100, centred.
Rect UIImage::GetDrawnRect() const
{
    Rect rect = GetRectTransform().GetRect();
    if (!preserveAspect || !texture)
        return rect;
    float pictureWidth = static_cast<float>(texture->GetWidth()) * uvRect.width;
    float pictureHeight = static_cast<float>(texture->GetHeight()) * uvRect.height;
    // Guards the divisions below; written as a negation so that a NaN size also returns the plain
    // rectangle.
    if (!(pictureWidth > 0.0f && pictureHeight > 0.0f && rect.width > 0.0f && rect.height > 0.0f))
        return rect;
    float pictureAspect = pictureWidth / pictureHeight;
    Vector2 centre = rect.Center();
    if (rect.width / rect.height > pictureAspect)
        rect.width = rect.height * pictureAspect;
    else
        rect.height = rect.width / pictureAspect;
    return {centre.x - rect.width * 0.5f, centre.y - rect.height * 0.5f, rect.width, rect.height};
}

// Maps a point by its fraction of the rectangle: halfway across, with uvRect.x 0.5 and width 0.25,
// u is 0.625. The rectangle must not have zero width or height.
Vector2 UIImage::UvAt(Rect local, Vector2 point) const
{
    float u = (point.x - local.x) / local.width;
    float v = (point.y - local.y) / local.height;
    return {uvRect.x + u * uvRect.width, uvRect.y + v * uvRect.height};
}

// Corners and texture coordinates must keep the same order: top left, top right, bottom right,
// bottom left.
void UIImage::EmitRect(UIDrawList& list, const UIDrawContext& context, Rect local, Rect uv) const
{
    const Vector2 corners[4] = {
        ToDrawList({local.XMin(), local.YMax()}, context), ToDrawList({local.XMax(), local.YMax()}, context),
        ToDrawList({local.XMax(), local.YMin()}, context), ToDrawList({local.XMin(), local.YMin()}, context)};
    const Vector2 uvs[4] = {
        {uv.XMin(), uv.YMax()}, {uv.XMax(), uv.YMax()}, {uv.XMax(), uv.YMin()}, {uv.XMin(), uv.YMin()}};
    list.AddQuad(corners, uvs, DrawnColor(context), texture, GetMaterial(), context.clip);
}

void UIImage::Emit(UIDrawList& list, const UIDrawContext& context)
{
    if (GetRectTransform().IsCollapsed())
        return;
    Rect local = GetDrawnRect();
    // A complete fill takes the plain quad whatever its method, so EmitRadial only gets amounts
    // between 0 and 1.
    if (type == ImageType::Simple || fillAmount >= 1.0f)
    {
        EmitRect(list, context, local, uvRect);
        return;
    }
    if (fillAmount <= 0.0f)
        return;
    if (fillMethod == FillMethod::Radial360)
    {
        EmitRadial(list, context, local);
        return;
    }
    // Example: 200 wide, filled 0.25 from the right, gives a strip 50 wide at the right edge. Any
    // fillOrigin other than 1 counts as 0.
    Rect part = local;
    if (fillMethod == FillMethod::Horizontal)
    {
        part.width = local.width * fillAmount;
        if (fillOrigin == 1)
            part.x = local.XMax() - part.width;
    }
    else
    {
        part.height = local.height * fillAmount;
        if (fillOrigin == 1)
            part.y = local.YMax() - part.height;
    }
    // Taken against the full rectangle, so the picture is cut off at the fill's edge and not
    // squeezed into the part.
    Vector2 uvMin = UvAt(local, part.Min());
    Vector2 uvMax = UvAt(local, part.Max());
    EmitRect(list, context, part, Rect::MinMaxRect(uvMin.x, uvMin.y, uvMax.x, uvMax.y));
}

// A fan from the centre: the top edge's midpoint, every corner the sweep passes, and the point
// where the sweep ends on the rectangle's edge.
void UIImage::EmitRadial(UIDrawList& list, const UIDrawContext& context, Rect local) const
{
    Vector2 centre = local.Center();
    float halfWidth = local.width * 0.5f;
    float halfHeight = local.height * 0.5f;
    float direction = fillClockwise ? 1.0f : -1.0f;
    // Angle 0 points up; it grows clockwise (or counter-clockwise), in radians.
    auto edgePoint = [&](float angle) {
        float dx = std::sin(angle) * direction;
        float dy = std::cos(angle);
        // The distances along the ray to the vertical and the horizontal sides; the nearer is
        // where it leaves the rectangle. A zero component never meets its side, hence infinity.
        float reach = std::fmin(std::fabs(dx) > 0.0f ? halfWidth / std::fabs(dx) : INFINITY,
                                std::fabs(dy) > 0.0f ? halfHeight / std::fabs(dy) : INFINITY);
        return Vector2(centre.x + dx * reach, centre.y + dy * reach);
    };
    // For a 200 x 100 rectangle this is about 63 degrees, which puts the corners at about 63, 117,
    // 243 and 297.
    float cornerAngle = std::atan2(halfWidth, halfHeight); // from up to the first corner
    const float corners[4] = {cornerAngle, Mathf::PI - cornerAngle, Mathf::PI + cornerAngle,
                              2.0f * Mathf::PI - cornerAngle};
    float sweep = fillAmount * 2.0f * Mathf::PI;
    Color drawn = DrawnColor(context);
    std::vector<UIVertex> fan;
    auto add = [&](Vector2 point) { fan.push_back({ToDrawList(point, context), UvAt(local, point), drawn}); };
    add(centre);
    add(edgePoint(0.0f));
    // The angles ascend, which keeps the fan's points in order. At fill 0.25 the sweep is 90
    // degrees, so that rectangle gets the centre, top middle, first corner and side middle. A
    // corner exactly at the sweep is left to the end point, so it isn't added twice.
    for (float corner : corners)
        if (corner < sweep)
            add(edgePoint(corner));
    add(edgePoint(sweep));
    list.AddFan(fan, texture, GetMaterial(), context.clip);
}
