/*
 * Keeps an element's layout values and its Transform in step, in both directions. Placing computes
 * a local position from the anchors, pivot and parent rectangle and remembers it in written; a
 * Transform later found elsewhere was moved by other code, and that place is turned back into an
 * anchored position. Setters change values and mark the element stale, and the Transform follows
 * in UpdateLayout, or sooner when a screen-space call needs it and runs EnsurePlaced. Rectangles
 * are not stored but derived from the parents on each request.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

static const bool rectTransformType = ComponentTypes::Register<RectTransform>("RectTransform");

void RectTransform::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    // A copy or a save must see where the element is now, even if its Transform moved since the last
    // layout; a document read then overwrites what this took.
    AdoptMovedTransform();
    visitor.Field("anchorMin", anchorMin);
    visitor.Field("anchorMax", anchorMax);
    visitor.Field("pivot", pivot);
    visitor.Field("anchoredPosition", anchoredPosition);
    visitor.Field("sizeDelta", sizeDelta);
    MarkStale(); // a visitor may have written them
}

// Exact, unlike Vector2's ==: a setter that changes nothing leaves the layout as it is.
static bool SameValue(Vector2 a, Vector2 b)
{
    return a.x == b.x && a.y == b.y;
}

// Looks at the direct parent alone: under a plain object the result is null, even with a
// RectTransform further up. The answer cached by PlaceIn is used while the parent is the same and
// the component is alive; otherwise it is looked up again.
RectTransform* RectTransform::GetParentRect() const
{
    Transform* parent = GetTransform().GetParent();
    if (!parent)
        return nullptr;
    // Layout asks this many times per element and frame; the answer holds while the parent does.
    if (RectTransform* known = parentRect.Get(); known && parent == placedUnder && !known->IsDestroyed())
        return known;
    return parent->GetGameObject().GetComponent<RectTransform>();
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

// The point in the parent's space from which the anchored position is measured. With spread
// anchors the pivot picks the point between them. A 400 x 200 parent with a centred pivot starts
// at (-200, -100), so anchors at (1, 1) give (200, 100).
Vector2 RectTransform::AnchorReference(const Rect& parentRect) const
{
    Vector2 anchor = anchorMin + Vector2::Scale(anchorMax - anchorMin, pivot);
    return parentRect.Position() + Vector2::Scale(parentRect.Size(), anchor);
}

// The anchored position as of now, without storing it. If the Transform has left the place last
// written, its position wins: with the reference at (200, 100), a Transform found at (180, 90)
// means (-20, -10).
Vector2 RectTransform::AdoptedPosition(const Rect& parentRect) const
{
    if (!synced)
        return anchoredPosition;
    Vector3 local = GetTransform().GetLocalPosition();
    // An exact comparison is meant: written holds the same floats the Transform was given, so a
    // difference of any size counts as a move.
    if (local.x == written.x && local.y == written.y)
        return anchoredPosition;
    return Vector2(local.x, local.y) - AnchorReference(parentRect);
}

void RectTransform::AdoptMovedTransform()
{
    Vector3 local = GetTransform().GetLocalPosition();
    if (!synced)
    {
        // The first look trusts the layout values (a document's, or the defaults) over the Transform;
        // from here on, a Transform moved away from this place was moved by someone else.
        written = {local.x, local.y};
        synced = true;
        return;
    }
    if (local.x == written.x && local.y == written.y)
        return;
    // This has to come before written is updated, since AdoptedPosition detects the move by
    // comparing with the old value.
    anchoredPosition = AdoptedPosition(ParentRect());
    written = {local.x, local.y};
}

// True while the element has the parent it was placed under and its Transform is where placing
// left it. It says nothing about the ancestors; IsPlaced checks those too.
bool RectTransform::IsPlacedItself() const
{
    if (!placed || GetTransform().GetParent() != placedUnder)
        return false;
    Vector3 local = GetTransform().GetLocalPosition();
    return local.x == written.x && local.y == written.y;
}

bool RectTransform::IsPlaced() const
{
    for (const RectTransform* at = this; at; at = at->GetParentRect())
        if (!at->IsPlacedItself())
            return false;
    return true;
}

void RectTransform::PlaceIn(const Rect& parentArea)
{
    // A move by other code is taken over before written is replaced below; the other way round the
    // element would jump back to its old place.
    anchoredPosition = AdoptedPosition(parentArea);
    Transform& transform = GetTransform();
    Vector2 place = AnchorReference(parentArea) + anchoredPosition;
    Vector3 local = transform.GetLocalPosition();
    // An unchanged place is not written again, and the Transform's z is kept either way.
    if (local.x != place.x || local.y != place.y)
        transform.SetLocalPosition({place.x, place.y, local.z});
    written = place;
    synced = true;
    placed = true;
    placedUnder = transform.GetParent();
    parentRect = placedUnder ? placedUnder->GetGameObject().GetComponent<RectTransform>() : nullptr;
}

namespace
{
// Visits the nearest RectTransforms below a transform, looking through plain objects in between.
template <typename Visit> void ForEachChildRect(Transform& transform, Visit&& visit)
{
    // The search stops at each RectTransform it finds; going deeper is left to the visitor, which
    // recurses for itself.
    for (std::size_t index = 0; index < transform.GetChildCount(); ++index)
    {
        Transform& child = transform.GetChild(index);
        if (RectTransform* rect = child.GetGameObject().GetComponent<RectTransform>())
            visit(*rect);
        else
            ForEachChildRect(child, visit);
    }
}
} // namespace

void RectTransform::RelayoutIn(const Rect& parentArea)
{
    // The element goes first, as its children are placed in its rectangle. Handing that rectangle
    // down spares each child from deriving it again through all its ancestors.
    PlaceIn(parentArea);
    const Rect own = GetRect();
    // A child under a plain object in between is placed in an empty parent rectangle, as GetRect says.
    ForEachChildRect(GetTransform(), [&](RectTransform& child) {
        child.RelayoutIn(child.GetTransform().GetParent() == &GetTransform() ? own : Rect());
    });
}

void RectTransform::Relayout()
{
    RelayoutIn(ParentRect());
}

void RectTransform::UpdateLayout()
{
    // A stale element lays out its whole subtree, so the walk continues downwards only below
    // elements that are still in place.
    if (!IsPlacedItself())
        return Relayout();
    ForEachChildRect(GetTransform(), [](RectTransform& child) { child.UpdateLayout(); });
}

void RectTransform::EnsurePlaced()
{
    // Going up, the last stale element found is the topmost one. Laying out from there also covers
    // the stale ones below it, this element included.
    RectTransform* topmostStale = nullptr;
    for (RectTransform* at = this; at; at = at->GetParentRect())
        if (!at->IsPlacedItself())
            topmostStale = at;
    if (topmostStale)
        topmostStale->Relayout();
}

void RectTransform::SetAnchorMin(Vector2 value)
{
    if (SameValue(value, anchorMin))
        return;
    // A pending move must be converted with the old anchors; with the new ones the same Transform
    // place would give a different anchored position. The other anchor and the pivot need the same
    // order.
    AdoptMovedTransform();
    anchorMin = value;
    MarkStale();
}

void RectTransform::SetAnchorMax(Vector2 value)
{
    if (SameValue(value, anchorMax))
        return;
    AdoptMovedTransform();
    anchorMax = value;
    MarkStale();
}

void RectTransform::SetPivot(Vector2 value)
{
    if (SameValue(value, pivot))
        return;
    AdoptMovedTransform();
    // The anchored position stays, so the rectangle shifts: with both anchors at one point, a 200
    // wide element whose pivot goes from 0.5 to 1 moves 100 to the left.
    pivot = value;
    MarkStale();
}

Vector2 RectTransform::GetAnchoredPosition() const
{
    return AdoptedPosition(ParentRect());
}

// Where the pivot belongs in the parent's space, worked out from the current values without
// touching the Transform, so it is right for a stale element too.
Vector2 RectTransform::GetPlaceInParent() const
{
    Rect parentArea = ParentRect();
    return AnchorReference(parentArea) + AdoptedPosition(parentArea);
}

void RectTransform::SetAnchoredPosition(Vector2 value)
{
    // Adopting comes before the comparison, unlike in the other setters: after a move by other
    // code, setting the old stored position is a real change and must not be ignored.
    AdoptMovedTransform();
    if (SameValue(value, anchoredPosition))
        return;
    anchoredPosition = value;
    MarkStale();
}

void RectTransform::SetSizeDelta(Vector2 value)
{
    if (SameValue(value, sizeDelta))
        return;
    AdoptMovedTransform();
    sizeDelta = value;
    MarkStale();
}

// The lower-left corner measured from the anchorMin point: a size delta of 200 with a centred
// pivot at 0 gives -100.
Vector2 RectTransform::GetOffsetMin() const
{
    return GetAnchoredPosition() - Vector2::Scale(sizeDelta, pivot);
}

void RectTransform::SetOffsetMin(Vector2 value)
{
    Vector2 change = value - GetOffsetMin();
    AdoptMovedTransform();
    // Size and position change together so that the opposite corner stays. Moving the offset from
    // -100 to -80 turns a size delta of 200 into 180 and, with a centred pivot, the position from
    // 0 into 10; the other offset is still 10 + 90 = 100.
    sizeDelta = sizeDelta - change;
    anchoredPosition = anchoredPosition + Vector2::Scale(change, Vector2::One - pivot);
    MarkStale();
}

Vector2 RectTransform::GetOffsetMax() const
{
    return GetAnchoredPosition() + Vector2::Scale(sizeDelta, Vector2::One - pivot);
}

void RectTransform::SetOffsetMax(Vector2 value)
{
    Vector2 change = value - GetOffsetMax();
    AdoptMovedTransform();
    // The mirror case: from 100 to 120 the size delta grows to 220 and the position to 10, and the
    // lower offset remains 10 - 110 = -100.
    sizeDelta = sizeDelta + change;
    anchoredPosition = anchoredPosition + Vector2::Scale(change, pivot);
    MarkStale();
}

// The rectangle in local space, with the pivot at the origin. In a 400 wide parent, anchors from 0
// to 1 and a size delta of -20 give a width of 380, starting at -190 for a centred pivot.
Rect RectTransform::GetRect() const
{
    Vector2 size = Vector2::Scale(ParentSize(), anchorMax - anchorMin) + sizeDelta;
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

void RectTransform::SetSize(Vector2 size)
{
    // Takes off what the anchors already span, so 380 in a stretched 400 wide parent stores -20.
    // The size holds for the parent's current size and follows it afterwards if the anchors are
    // apart.
    SetSizeDelta(size - Vector2::Scale(ParentSize(), anchorMax - anchorMin));
}

float RectTransform::GetRotation() const
{
    return GetTransform().GetLocalEulerAngles().z;
}

void RectTransform::SetRotation(float degrees)
{
    // Rotation about x and y is reset to 0 as well.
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

Vector2 RectTransform::GetScreenPosition()
{
    EnsurePlaced();
    Vector3 position = GetTransform().GetPosition();
    return {position.x, position.y};
}

void RectTransform::SetScreenPosition(Vector2 pixels)
{
    // Placing first puts the ancestors where they belong, so the pixels convert to the right local
    // position. It also sets synced; without that the adoption below would take its first look and
    // keep the old anchored position.
    EnsurePlaced();
    Transform& transform = GetTransform();
    transform.SetPosition({pixels.x, pixels.y, transform.GetPosition().z});
    AdoptMovedTransform(); // the new place is the new anchored position
}

void RectTransform::GetWorldCorners(Vector3 (&corners)[4])
{
    EnsurePlaced();
    Rect rect = GetRect();
    const Transform& transform = GetTransform();
    // Corners run from the lower left to the upper left, upper right and lower right, as seen
    // before any rotation.
    corners[0] = transform.TransformPoint({rect.XMin(), rect.YMin(), 0.0f});
    corners[1] = transform.TransformPoint({rect.XMin(), rect.YMax(), 0.0f});
    corners[2] = transform.TransformPoint({rect.XMax(), rect.YMax(), 0.0f});
    corners[3] = transform.TransformPoint({rect.XMax(), rect.YMin(), 0.0f});
}

// The upright box around the four corners, larger than the element when it is rotated: a 100 x 100
// square turned by 45 degrees gives about 141 x 141.
Rect RectTransform::GetScreenRect()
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

bool RectTransform::ScreenToLocal(Vector2 pixels, Vector2& local)
{
    EnsurePlaced();
    const Transform& transform = GetTransform();
    Vector3 scale = transform.GetLossyScale();
    // A zero scale has no inverse; the caller's local is then left as it was.
    if (scale.x == 0.0f || scale.y == 0.0f)
        return false;
    Vector3 point = transform.InverseTransformPoint({pixels.x, pixels.y, transform.GetPosition().z});
    local = {point.x, point.y};
    return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 pixels)
{
    Vector2 local;
    // The order counts: ScreenToLocal fills local before Contains reads it.
    return !IsCollapsed() && ScreenToLocal(pixels, local) && GetRect().Contains(local);
}

bool RectTransform::IsCollapsed() const
{
    Rect rect = GetRect();
    Vector3 scale = GetTransform().GetLossyScale();
    // Negating the test makes negative and NaN sizes count as collapsed, along with zero.
    return !(rect.width > 0.0f && rect.height > 0.0f) || scale.x == 0.0f || scale.y == 0.0f;
}

void RectTransform::SetParent(RectTransform* parent, bool keepPlacement)
{
    EnsurePlaced(); // the world pose to keep is the one its layout values give
    GetTransform().SetParent(parent ? &parent->GetTransform() : nullptr, keepPlacement);
    Relayout(); // a kept place becomes the anchored position in the new parent
}

// Finds the nearest canvas, the element's own object included. Unlike GetParentRect it passes
// through plain objects; outside any canvas the result is null.
Canvas* RectTransform::GetCanvas() const
{
    for (Transform* at = &GetTransform(); at; at = at->GetParent())
        if (Canvas* canvas = at->GetGameObject().GetComponent<Canvas>())
            return canvas;
    return nullptr;
}
