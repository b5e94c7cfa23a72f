/*
 * Draws a world object's mark as sprites parented to the map's space. Enabling the mark finds the
 * map and builds the icon once; each update then moves and scales it, while a routine at the end
 * of the frame decides between icon and edge arrow. The drawing flag links these paths: while it
 * is false the icon stops following and DrawArrow leaves both parts alone. Without a map there is
 * no parent, and the drawing steps return early.
 */
#include "game/ui/MarkForMiniMap.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteAtlases.h"
#include "game/ui/MiniMap.h"

static const bool markForMiniMapType = ComponentTypes::Register<MarkForMiniMap>("MarkForMiniMap");

namespace
{
// A picture lying flat under the map camera, its top toward the heading (degrees, clockwise from north).
Quaternion FlatToward(float heading)
{
    // The 90 degree pitch turns the picture's top to +z, and the heading then swings it round: 90
    // gives +x.
    return Quaternion::Euler(Vector3(90.0f, heading, 0.0f));
}

// A mark whose template names no picture draws nothing, quietly.
const Sprite* Picture(const std::string& path)
{
    return path.empty() ? nullptr : SpriteAtlases::Find(path);
}
} // namespace

void MarkForMiniMap::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("IconImage", IconImage);
    visitor.Field("ArrowImage", ArrowImage);
    visitor.Field("RotateArrow", RotateArrow);
    visitor.Field("FullMapArrow", FullMapArrow);
    visitor.Field("NotFullMapVisibleRange", NotFullMapVisibleRange);
    visitor.Field("Color", color);
    visitor.Field("IconScale", IconScale);
    visitor.Field("ArrowScale", ArrowScale);
    visitor.Field("SortLayer", SortLayer);
}

void MarkForMiniMap::Init()
{
    MiniMap* map = MiniMap::Instance();
    if (!map || !map->WorldSpace.Get())
        return; // a scene without a map: the mark keeps only its shown or hidden state
    miniMap = map;
    parent = &map->WorldSpace->GetGameObject();
    // With the small map at 120 m this gives 120 - 13 = 107 m, the radius of the arrow circle.
    visibleRange = map->MiniMapOrthographicSize - MarkVisibleOffset;
    // Fixed here, so a later change to SortLayer or to the map space's height does not move the
    // mark. SortLayer 4 over a space at -3 gives 4 - 3 + 1 = 2.
    iconY = SortLayer + (parent->GetTransform().GetPosition().y + 1.0f);
    DrawIcon();
}

void MarkForMiniMap::DrawIcon()
{
    // Init can run again, so an existing icon is kept rather than doubled.
    if (drawedIcon.Get() || !parent.Get())
        return;
    GameObject& icon = GetGameObject().GetScene().CreateGameObject("MapIcon");
    icon.GetTransform().SetPosition(OnMap(GetTransform().GetPosition()));
    icon.GetTransform().SetRotation(FlatToward(0.0f));
    icon.GetTransform().SetLocalScale(Vector3::One * IconScale);
    icon.SetLayer(MMLayer);
    icon.GetTransform().SetParent(&parent->GetTransform(), true);
    SpriteRenderer& sprite = icon.AddComponent<SpriteRenderer>();
    sprite.SetSprite(Picture(IconImage));
    sprite.SetColor(color);
    drawedIcon = &icon;
    drawedIconSprite = &sprite;
    drawing = true;
}

void MarkForMiniMap::OnEnable()
{
    if (!drawedIcon.Get())
        Init();
    // Read at each enabling: changing ArrowImage on an enabled mark neither starts nor stops the
    // routine.
    if (!ArrowImage.empty())
        arrowRoutine = StartRoutine(ArrowRoutine());
    ShowIcon();
}

void MarkForMiniMap::OnDisable()
{
    HideIcon();
    // Otherwise the next enabling would add a second endless routine beside this one.
    StopRoutine(arrowRoutine);
}

void MarkForMiniMap::OnDestroy()
{
    // Icon and arrow are children of the map space, not of this object, so they would outlive it.
    for (GameObject* made : {drawedIcon.Get(), drawedArrow.Get()})
        if (made)
            Object::Destroy(*made);
}

void MarkForMiniMap::OnUpdate()
{
    GameObject* icon = drawedIcon.Get();
    if (!icon)
        return;
    if (drawing)
        icon->GetTransform().SetPosition(OnMap(GetTransform().GetPosition()));
    ScaleControll();
}

void MarkForMiniMap::ScaleControll()
{
    GameObject* icon = drawedIcon.Get();
    MiniMap* map = miniMap.Get();
    if (!icon || !map)
        return;
    float scale = IconScale;
    // Worked out from IconScale each time, so growth never piles up: a full map of size 550 gives
    // 20 + 550 / 8 = 88.75.
    if (map->IsFullScreen && map->MiniMapCamera.Get())
        scale += map->MiniMapCamera->GetOrthographicSize() / ScaleCounterReduction;
    icon->GetTransform().SetLocalScale(Vector3::One * scale);
}

Routine MarkForMiniMap::ArrowRoutine()
{
    for (;;)
    {
        // Waits until the frame's updates have moved the target and the mark, so the arrow does
        // not lag behind them.
        co_await Wait::EndOfFrame();
        CheckVisibility();
    }
}

void MarkForMiniMap::CheckVisibility()
{
    MiniMap* map = miniMap.Get();
    target = map ? map->Target.Get() : nullptr;
    if (!target.Get())
        return;
    // Both points are put at the icon's height, so the distance ignores how high the objects
    // stand.
    const Vector3 centre = OnMap(target->GetTransform().GetPosition());
    const Vector3 mark = OnMap(GetTransform().GetPosition());
    const float distance = Vector3::Distance(centre, mark);
    // The edge itself counts as visible. With a range of 107, FullMapArrow off and a reach of 300,
    // a mark at 107 m shows its icon, one at 250 m an arrow at 107 m, and one at 350 m no arrow.
    if (distance <= visibleRange || map->IsFullScreen)
        DrawArrow(Vector3::Zero, false);
    else if (FullMapArrow || distance < NotFullMapVisibleRange)
        DrawArrow(centre + (mark - centre).Normalized() * visibleRange, true);
    else
        DrawArrow(Vector3::Zero, false);
}

void MarkForMiniMap::DrawArrow(const Vector3& position, bool draw)
{
    if (!drawing || !parent.Get())
        return;
    // Built on the first check even if no arrow is due, then left inactive until one is.
    if (!drawedArrow.Get())
    {
        GameObject& arrow = GetGameObject().GetScene().CreateGameObject("ArrowIcon");
        arrow.GetTransform().SetRotation(Quaternion::Euler(Vector3(-90.0f, 0.0f, 0.0f)));
        arrow.GetTransform().SetLocalScale(Vector3::One * ArrowScale);
        arrow.SetLayer(MMLayer);
        arrow.GetTransform().SetParent(&parent->GetTransform(), true);
        SpriteRenderer& sprite = arrow.AddComponent<SpriteRenderer>();
        sprite.SetSprite(Picture(ArrowImage));
        sprite.SetColor(color);
        drawedArrow = &arrow;
        drawedArrowSprite = &sprite;
    }
    GameObject& arrow = *drawedArrow.Get();
    if (draw)
    {
        Transform& place = arrow.GetTransform();
        place.SetPosition(OnMap(position));
        if (RotateArrow)
            place.LookAt(OnMap(GetTransform().GetPosition()));
        // LookAt aims the arrow's forward axis at the mark; replacing the pitch with 90 lays it
        // flat, so its top points there instead.
        const Vector3 angles = place.GetEulerAngles();
        place.SetEulerAngles(Vector3(90.0f, angles.y, angles.z));
    }
    arrow.SetActive(draw);
    // Exactly one of the two is active after this call; hiding works separately, through alpha.
    if (GameObject* icon = drawedIcon.Get())
        icon->SetActive(!draw);
}

void MarkForMiniMap::ShowIcon()
{
    drawing = true;
    Tint(drawedIconSprite.Get(), 1.0f);
    Tint(drawedArrowSprite.Get(), 1.0f);
}

void MarkForMiniMap::HideIcon()
{
    drawing = false;
    Tint(drawedIconSprite.Get(), 0.0f);
    Tint(drawedArrowSprite.Get(), 0.0f);
}

void MarkForMiniMap::Tint(SpriteRenderer* renderer, float alpha) const
{
    // The alpha of the mark's own color is replaced, so a shown mark ends up opaque whatever that
    // alpha was.
    if (renderer)
        renderer->SetColor(Color(color.r, color.g, color.b, alpha));
}

void MarkForMiniMap::RotateIcon(const Vector3& eulerRotation)
{
    // May be called before the mark was ever enabled, when the icon does not exist yet.
    if (!drawedIcon.Get())
        Init();
    if (GameObject* icon = drawedIcon.Get())
        icon->GetTransform().SetRotation(FlatToward(eulerRotation.y));
}
