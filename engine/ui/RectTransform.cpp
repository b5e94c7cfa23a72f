#include "engine/ui/RectTransform.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ComponentCast.h"

static const bool rectTransformType = ComponentTypes::Register<RectTransform>("RectTransform");

void RectTransform::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    // A copy or a save must see where the element is now, even if its Transform moved since the last
    // layout; a document read then overwrites what this took.
    SyncFromTransform();
    visitor.Field("anchorMin", anchorMin);
    visitor.Field("anchorMax", anchorMax);
    visitor.Field("pivot", pivot);
    visitor.Field("anchoredPosition", anchoredPosition);
    visitor.Field("sizeDelta", sizeDelta);
}

// Exact, unlike Vector2's ==: a setter that changes nothing skips the relayout of the subtree.
static bool SameValue(Vector2 a, Vector2 b)
{
    return a.x == b.x && a.y == b.y;
}

RectTransform* RectTransform::GetParentRect() const
{
    Transform* parent = GetTransform().GetParent();
    if (!parent)
        return nullptr;
    // Layout asks this many times per element and frame; the answer holds while the parent does.
    if (RectTransform* known = parentRect.Get(); known && parent == parentTransform && !known->IsDestroyed())
        return known;
    RectTransform* found = FindComponent<RectTransform>(parent->GetGameObject());
    parentTransform = parent;
    parentRect = found;
    return found;
}

Rect RectTransform::ParentRect() const
{
    RectTransform* parent = GetParentRect();
    return parent ? parent->GetRect() : Rect();
}

Vector2 RectTransform::ParentSize() const
{
    return ParentRect().Size();
}

Vector2 RectTransform::AnchorReference(const Rect& parentRect) const
{
    Vector2 anchor = anchorMin + Vector2::Scale(anchorMax - anchorMin, pivot);
    return parentRect.Position() + Vector2::Scale(parentRect.Size(), anchor);
}

void RectTransform::SyncFromTransform() const
{
    Vector3 local = GetTransform().GetLocalPosition();
    if (!synced)
    {
        // The first layout trusts the layout values (a document's, or the defaults) over the Transform.
        written = {local.x, local.y};
        synced = true;
        return;
    }
    if (local.x == written.x && local.y == written.y)
        return;
    anchoredPosition = Vector2(local.x, local.y) - AnchorReference(ParentRect());
    written = {local.x, local.y};
}

void RectTransform::PlaceInParent() const
{
    SyncFromTransform();
    Transform& transform = GetTransform();
    Vector3 local = transform.GetLocalPosition();
    Vector2 place = AnchorReference(ParentRect()) + anchoredPosition;
    local.x = place.x;
    local.y = place.y;
    transform.SetLocalPosition(local);
    written = place;
}

void RectTransform::RefreshChain() const
{
    if (RectTransform* parent = GetParentRect())
        parent->RefreshChain();
    PlaceInParent();
}

static void RelayoutChildren(Transform& transform)
{
    for (std::size_t index = 0; index < transform.GetChildCount(); ++index)
    {
        Transform& child = transform.GetChild(index);
        if (RectTransform* rect = FindComponent<RectTransform>(child.GetGameObject()))
            rect->Relayout();
        else
            RelayoutChildren(child);
    }
}

void RectTransform::Relayout()
{
    PlaceInParent();
    RelayoutChildren(GetTransform());
}

void RectTransform::SetAnchorMin(Vector2 value)
{
    if (SameValue(value, anchorMin))
        return;
    SyncFromTransform();
    anchorMin = value;
    Relayout();
}

void RectTransform::SetAnchorMax(Vector2 value)
{
    if (SameValue(value, anchorMax))
        return;
    SyncFromTransform();
    anchorMax = value;
    Relayout();
}

void RectTransform::SetPivot(Vector2 value)
{
    if (SameValue(value, pivot))
        return;
    SyncFromTransform();
    pivot = value;
    Relayout();
}

Vector2 RectTransform::GetAnchoredPosition() const
{
    SyncFromTransform();
    return anchoredPosition;
}

void RectTransform::SetAnchoredPosition(Vector2 value)
{
    SyncFromTransform();
    if (SameValue(value, anchoredPosition))
        return;
    anchoredPosition = value;
    Relayout();
}

void RectTransform::SetSizeDelta(Vector2 value)
{
    if (SameValue(value, sizeDelta))
        return;
    SyncFromTransform();
    sizeDelta = value;
    Relayout();
}

Vector2 RectTransform::GetOffsetMin() const
{
    return GetAnchoredPosition() - Vector2::Scale(sizeDelta, pivot);
}

void RectTransform::SetOffsetMin(Vector2 value)
{
    Vector2 change = value - GetOffsetMin();
    sizeDelta = sizeDelta - change;
    anchoredPosition = anchoredPosition + Vector2::Scale(change, Vector2::One - pivot);
    Relayout();
}

Vector2 RectTransform::GetOffsetMax() const
{
    return GetAnchoredPosition() + Vector2::Scale(sizeDelta, Vector2::One - pivot);
}

void RectTransform::SetOffsetMax(Vector2 value)
{
    Vector2 change = value - GetOffsetMax();
    sizeDelta = sizeDelta + change;
    anchoredPosition = anchoredPosition + Vector2::Scale(change, pivot);
    Relayout();
}

Rect RectTransform::GetRect() const
{
    Vector2 size = Vector2::Scale(ParentSize(), anchorMax - anchorMin) + sizeDelta;
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

void RectTransform::SetSize(Vector2 size)
{
    SetSizeDelta(size - Vector2::Scale(ParentSize(), anchorMax - anchorMin));
}

float RectTransform::GetRotation() const
{
    return GetTransform().GetLocalEulerAngles().z;
}

void RectTransform::SetRotation(float degrees)
{
    GetTransform().SetLocalEulerAngles({0.0f, 0.0f, degrees});
}

Vector2 RectTransform::GetScale() const
{
    Vector3 scale = GetTransform().GetLocalScale();
    return {scale.x, scale.y};
}

void RectTransform::SetScale(Vector2 scale)
{
    Transform& transform = GetTransform();
    transform.SetLocalScale({scale.x, scale.y, transform.GetLocalScale().z});
}

Vector2 RectTransform::GetScreenPosition() const
{
    RefreshChain();
    Vector3 position = GetTransform().GetPosition();
    return {position.x, position.y};
}

void RectTransform::SetScreenPosition(Vector2 pixels)
{
    RefreshChain();
    Transform& transform = GetTransform();
    transform.SetPosition({pixels.x, pixels.y, transform.GetPosition().z});
    Relayout(); // takes the new place as the anchored position
}

void RectTransform::GetWorldCorners(Vector3 (&corners)[4]) const
{
    RefreshChain();
    Rect rect = GetRect();
    const Transform& transform = GetTransform();
    corners[0] = transform.TransformPoint({rect.XMin(), rect.YMin(), 0.0f});
    corners[1] = transform.TransformPoint({rect.XMin(), rect.YMax(), 0.0f});
    corners[2] = transform.TransformPoint({rect.XMax(), rect.YMax(), 0.0f});
    corners[3] = transform.TransformPoint({rect.XMax(), rect.YMin(), 0.0f});
}

Rect RectTransform::GetScreenRect() const
{
    Vector3 corners[4];
    GetWorldCorners(corners);
    Vector2 low{corners[0].x, corners[0].y};
    Vector2 high = low;
    for (const Vector3& corner : corners)
    {
        low = Vector2::Min(low, {corner.x, corner.y});
        high = Vector2::Max(high, {corner.x, corner.y});
    }
    return Rect::MinMaxRect(low.x, low.y, high.x, high.y);
}

bool RectTransform::ScreenToLocal(Vector2 pixels, Vector2& local) const
{
    RefreshChain();
    const Transform& transform = GetTransform();
    Vector3 scale = transform.GetLossyScale();
    if (scale.x == 0.0f || scale.y == 0.0f)
        return false;
    Vector3 point = transform.InverseTransformPoint({pixels.x, pixels.y, transform.GetPosition().z});
    local = {point.x, point.y};
    return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 pixels) const
{
    Vector2 local;
    return !IsCollapsed() && ScreenToLocal(pixels, local) && GetRect().Contains(local);
}

bool RectTransform::IsCollapsed() const
{
    Rect rect = GetRect();
    Vector3 scale = GetTransform().GetLossyScale();
    return !(rect.width > 0.0f && rect.height > 0.0f) || scale.x == 0.0f || scale.y == 0.0f;
}

void RectTransform::SetParent(RectTransform* parent, bool keepPlacement)
{
    RefreshChain();
    GetTransform().SetParent(parent ? &parent->GetTransform() : nullptr, keepPlacement);
    Relayout();
}

Canvas* RectTransform::GetCanvas() const
{
    for (Transform* at = &GetTransform(); at; at = at->GetParent())
        if (Canvas* canvas = FindComponent<Canvas>(at->GetGameObject()))
            return canvas;
    return nullptr;
}
