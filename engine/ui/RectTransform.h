#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

class Canvas;

// The layout of a UI element, beside its object's Transform. Layout values are in the canvas's
// reference units (1920 x 1080 matched on height): anchors are fractions of the parent's rectangle,
// the pivot a fraction of this one, anchoredPosition the pivot's offset from the anchor point and
// sizeDelta the size beyond the anchors' span. The RectTransform keeps its Transform's local x and y
// in step with them (rotation about the screen normal and scale stay on the Transform), so the
// Transform's world position of an element is its pivot in screen pixels from the bottom left.
//
// Setters only record values; the layout pass (the UI system's, once a frame, or one forced by a
// screen-space read) is the only writer of the Transform, and writes only elements whose values,
// parent or Transform changed, with their subtrees. Layout values read back at once; screen-space
// reads first place whatever above them is stale, so they never see the previous frame.
//
// Moving the Transform directly (SetPosition, SetParent keeping the world pose) is allowed: the next
// read or layout takes the new place as a new anchoredPosition in the current parent's space. Its
// world pose is the layout's once the pass ran, so move an element that way only after that.
class RectTransform final : public Component
{
public:
    void Reflect(FieldVisitor& visitor) override;

    Vector2 GetAnchorMin() const { return anchorMin; }
    void SetAnchorMin(Vector2 value);
    Vector2 GetAnchorMax() const { return anchorMax; }
    void SetAnchorMax(Vector2 value);
    Vector2 GetPivot() const { return pivot; }
    void SetPivot(Vector2 value);
    Vector2 GetAnchoredPosition() const;
    void SetAnchoredPosition(Vector2 value);
    // The pivot in the parent's local units, as the layout places it: the Transform's local x and y
    // once the layout pass has run.
    Vector2 GetPlaceInParent() const;
    Vector2 GetSizeDelta() const { return sizeDelta; }
    void SetSizeDelta(Vector2 value);
    // The corners' offsets from their anchors: lower left and upper right.
    Vector2 GetOffsetMin() const;
    void SetOffsetMin(Vector2 value);
    Vector2 GetOffsetMax() const;
    void SetOffsetMax(Vector2 value);
    // The rectangle in local units around the pivot: (-pivot * size, size).
    Rect GetRect() const;
    Vector2 GetSize() const { return GetRect().Size(); }
    void SetSize(Vector2 size); // sizeDelta such that the rectangle gets this size under the current anchors

    float GetRotation() const; // degrees about the screen normal, counter-clockwise
    void SetRotation(float degrees);
    Vector2 GetScale() const;
    void SetScale(Vector2 scale);

    // Screen pixels from the bottom left.
    Vector2 GetScreenPosition(); // the pivot
    void SetScreenPosition(Vector2 pixels);
    Rect GetScreenRect(); // the bounding box of the corners
    // Bottom left, top left, top right, bottom right, in screen pixels (z kept from the Transform).
    void GetWorldCorners(Vector3 (&corners)[4]);
    bool ContainsScreenPoint(Vector2 pixels);
    // Screen pixels to this element's local units around its pivot; false where that is not defined
    // (a scale of 0 collapses the element to nothing).
    bool ScreenToLocal(Vector2 pixels, Vector2& local);

    // keepPlacement: the element stays where it is on screen and its layout values are recomputed in
    // the new parent's space; otherwise the layout values are kept and it moves with the new parent.
    void SetParent(RectTransform* parent, bool keepPlacement);
    RectTransform* GetParentRect() const;
    Canvas* GetCanvas() const; // the nearest canvas at or above this element
    bool IsCollapsed() const;  // zero size or zero scale: nothing to draw or hit

    // The layout pass: Relayout places this element and everything below it; UpdateLayout places only
    // the stale elements at or below it, each with its subtree.
    void Relayout();
    void UpdateLayout();
    // This element and every one above it are placed as their values say.
    bool IsPlaced() const;

private:
    Vector2 AnchorReference(const Rect& parentRect) const;
    Vector2 ParentSize() const;
    Rect ParentRect() const;
    // The anchored position that a Transform moved since the last placement stands for.
    Vector2 AdoptedPosition(const Rect& parentRect) const;
    bool IsPlacedItself() const;
    void AdoptMovedTransform();
    void PlaceIn(const Rect& parentRect);
    void RelayoutIn(const Rect& parentRect);
    void EnsurePlaced(); // places the stale subtree topmost above (or at) this element
    void MarkStale() { placed = false; }

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100.0f, 100.0f};
    // The local x and y the last placement wrote to the Transform; a difference means someone moved it.
    Vector2 written;
    bool synced = false; // written holds a real value
    bool placed = false; // nothing changed since the last placement but perhaps the Transform
    // The parent's Transform and RectTransform at the last placement: a reparent shows as a different
    // Transform, and the layout asks for the parent's rectangle many times a frame.
    const Transform* placedUnder = nullptr;
    Ref<RectTransform> parentRect;
};
