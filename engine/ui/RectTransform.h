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
// Moving the Transform directly (SetPosition, SetParent keeping the world pose) is allowed: the next
// read or layout takes the new place as a new anchoredPosition in the current parent's space.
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
    Vector2 GetScreenPosition() const; // the pivot
    void SetScreenPosition(Vector2 pixels);
    Rect GetScreenRect() const; // the bounding box of the corners
    // Bottom left, top left, top right, bottom right, in screen pixels (z kept from the Transform).
    void GetWorldCorners(Vector3 (&corners)[4]) const;
    bool ContainsScreenPoint(Vector2 pixels) const;
    // Screen pixels to this element's local units around its pivot; false where that is not defined
    // (a scale of 0 collapses the element to nothing).
    bool ScreenToLocal(Vector2 pixels, Vector2& local) const;

    // keepPlacement: the element stays where it is on screen and its layout values are recomputed in
    // the new parent's space; otherwise the layout values are kept and it moves with the new parent.
    void SetParent(RectTransform* parent, bool keepPlacement);
    RectTransform* GetParentRect() const;
    Canvas* GetCanvas() const; // the nearest canvas at or above this element
    bool IsCollapsed() const;  // zero size or zero scale: nothing to draw or hit

    // Recomputes this element's place and then its children's.
    void Relayout();

private:
    Vector2 AnchorReference(const Rect& parentRect) const;
    Vector2 ParentSize() const;
    Rect ParentRect() const;
    // Reads and placement keep the Transform in step; they count as const for callers, since the
    // layout they report is the same either way.
    void SyncFromTransform() const;
    void PlaceInParent() const;
    void RefreshChain() const; // places every ancestor, top down, then this element

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    mutable Vector2 anchoredPosition;
    Vector2 sizeDelta{100.0f, 100.0f};
    // The local x and y last written to the Transform; a difference means someone moved it.
    mutable Vector2 written;
    mutable bool synced = false; // written holds a real value
    // The parent's RectTransform as last found, kept while the Transform's parent stays the same.
    mutable const Transform* parentTransform = nullptr;
    mutable Ref<RectTransform> parentRect;
};
