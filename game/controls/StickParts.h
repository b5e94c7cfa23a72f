#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

#include "engine/ui/RectTransform.h"

class FieldVisitor;

// The thumb and base images of a stick, and where the layout first put them. Positions are the
// thumb's parent's local units (the canvas's reference units), as MovementRange is.
class StickParts
{
public:
    void Reflect(FieldVisitor& visitor); // "Thumb", "Base"
    void Remember();                     // once: the rect transforms and their anchored start positions
    void Restore();                      // both back to their start positions
    bool IsReady() const { return thumb.Get() && base.Get(); }

    // A screen point in the thumb's parent's local units; false when that space is collapsed.
    bool ToLocal(Vector2 screen, Vector2& local) const;
    Vector2 GetThumb() const;
    Vector2 GetBase() const;
    void SetThumb(Vector2 local);
    void SetBase(Vector2 local);

private:
    Ref<GameObject> Thumb;
    Ref<GameObject> Base;
    Ref<RectTransform> thumb;
    Ref<RectTransform> base;
    Vector2 thumbStartPosition;
    Vector2 baseStartPosition;
};
