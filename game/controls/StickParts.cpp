/*
 * Finds the rect transforms of a stick's two images, keeps their starting places and moves them.
 * Remember has to run first: until then the getters give zero and the setters do nothing. Restore
 * works in anchored positions, while the getters and setters use local positions, so the two kinds
 * must not be mixed.
 */
#include "game/controls/StickParts.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace
{
Vector2 LocalOf(const RectTransform* rect)
{
    if (!rect)
        return Vector2::Zero;
    Vector3 local = rect->GetTransform().GetLocalPosition();
    return {local.x, local.y};
}

void PlaceLocal(RectTransform* rect, Vector2 local)
{
    if (!rect)
        return;
    Transform& transform = rect->GetTransform();
    // Only x and y move; the depth is kept.
    transform.SetLocalPosition({local.x, local.y, transform.GetLocalPosition().z});
}
} // namespace

void StickParts::Reflect(FieldVisitor& visitor)
{
    visitor.Field("Thumb", Thumb);
    visitor.Field("Base", Base);
}

void StickParts::Remember()
{
    // Once both transforms are found, later calls change nothing, so a thumb already dragged is
    // not taken for the start position. Until then each call looks again.
    if (IsReady())
        return;
    if (GameObject* object = Thumb.Get())
        thumb = object->GetComponent<RectTransform>();
    if (GameObject* object = Base.Get())
        base = object->GetComponent<RectTransform>();
    if (RectTransform* rect = thumb.Get())
        thumbStartPosition = rect->GetAnchoredPosition();
    if (RectTransform* rect = base.Get())
        baseStartPosition = rect->GetAnchoredPosition();
}

void StickParts::Restore()
{
    if (RectTransform* rect = thumb.Get())
        rect->SetAnchoredPosition(thumbStartPosition);
    if (RectTransform* rect = base.Get())
        rect->SetAnchoredPosition(baseStartPosition);
}

bool StickParts::ToLocal(Vector2 screen, Vector2& local) const
{
    RectTransform* rect = thumb.Get();
    // Without a thumb or a parent rect there is no space to convert into, and the result is false.
    RectTransform* parent = rect ? rect->GetParentRect() : nullptr;
    return parent && parent->ScreenToLocal(screen, local);
}

Vector2 StickParts::GetThumb() const
{
    return LocalOf(thumb.Get());
}

Vector2 StickParts::GetBase() const
{
    return LocalOf(base.Get());
}

void StickParts::SetThumb(Vector2 local)
{
    PlaceLocal(thumb.Get(), local);
}

void StickParts::SetBase(Vector2 local)
{
    PlaceLocal(base.Get(), local);
}
