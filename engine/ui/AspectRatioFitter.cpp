/*
 * Recomputes the size of the RectTransform on the same object each time ApplyLayout runs, from the
 * element's own size or from its parent's. The two single-side modes change only the size, while
 * the two parent modes also take over anchors and position. The type is registered by name during
 * static initialisation.
 */
#include "engine/ui/AspectRatioFitter.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

static const bool aspectRatioFitterType = ComponentTypes::Register<AspectRatioFitter>("AspectRatioFitter");

void AspectRatioFitter::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("mode", mode);
    visitor.Field("aspectRatio", aspectRatio);
}

void AspectRatioFitter::ApplyLayout()
{
    RectTransform* rect = GetGameObject().GetComponent<RectTransform>();
    if (!rect || mode == Mode::None)
        return;
    // Written as a negated comparison so that NaN is caught along with zero and negatives. The
    // replacement is stored, so the next layout finds 1 and does not log again.
    if (!(aspectRatio > 0.0f))
    {
        Log::Error("AspectRatioFitter on '", GetName(), "': aspect ratio ", aspectRatio,
                   " is not positive; using 1");
        aspectRatio = 1.0f;
    }
    Vector2 size = rect->GetSize();
    switch (mode)
    {
    case Mode::WidthControlsHeight:
        // A width of 300 at ratio 1.5 gives a height of 200.
        rect->SetSize({size.x, size.x / aspectRatio});
        return;
    case Mode::HeightControlsWidth:
        rect->SetSize({size.y * aspectRatio, size.y});
        return;
    case Mode::FitInParent:
    case Mode::EnvelopeParent: {
        RectTransform* parent = rect->GetParentRect();
        if (!parent)
            return;
        Vector2 room = parent->GetSize();
        // Guards the division below; a parent without height leaves the element as it was.
        if (!(room.y > 0.0f))
            return;
        // For a 400x200 parent and ratio 1.5, the parent is wider (2 > 1.5): FitInParent follows
        // the height and gives 300x200, EnvelopeParent follows the width and gives about 400x267.
        bool widthBound = (room.x / room.y > aspectRatio) == (mode == Mode::EnvelopeParent);
        Vector2 fitted =
            widthBound ? Vector2(room.x, room.x / aspectRatio) : Vector2(room.y * aspectRatio, room.y);
        // Centred on the parent whatever the anchors: anchors meet in the middle, no offset.
        rect->SetAnchorMin({0.5f, 0.5f});
        rect->SetAnchorMax({0.5f, 0.5f});
        // Cancels the pivot's distance from the centre: pivot (0, 0.5) at 300x200 gives (-150, 0).
        rect->SetAnchoredPosition(Vector2::Scale(rect->GetPivot() - Vector2(0.5f, 0.5f), fitted));
        rect->SetSizeDelta(fitted);
        return;
    }
    case Mode::None:
        return;
    }
}
