#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/PointerHandlers.h"

#include "engine/ui/RectTransform.h"

// A scrollable list: the content (a child of the viewport) is dragged inside the viewport, which
// clips it, and is kept so that it never uncovers the viewport more than it must (content smaller
// than the viewport stays at its top or left). A drag that starts on a button of the list scrolls
// and cancels that button's click.
class ScrollView : public Component, public BeginDragHandler, public DragHandler, public LayoutController
{
public:
    void Reflect(FieldVisitor& visitor) override;

    RectTransform* GetViewport() const { return viewport.Get(); }
    void SetViewport(RectTransform* rect);
    RectTransform* GetContent() const { return content.Get(); }
    void SetContent(RectTransform* rect) { content = rect; }
    bool IsHorizontal() const { return horizontal; }
    void SetHorizontal(bool value) { horizontal = value; }
    bool IsVertical() const { return vertical; }
    void SetVertical(bool value) { vertical = value; }

    // 0..1 along each axis: 0 shows the content's left (bottom) end, 1 its right (top) end.
    Vector2 GetNormalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);

    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void ApplyLayout() override;

protected:
    void OnEnable() override;

private:
    // How far the content may move from where its top-left sits on the viewport's top-left.
    Vector2 Slack() const;
    Vector2 Offset() const;         // the content's top-left from the viewport's, local units
    void SetOffset(Vector2 offset); // clamped to the slack
    bool PointerInViewport(const PointerEventData& data, Vector2& local) const;

    Ref<RectTransform> viewport;
    Ref<RectTransform> content;
    bool horizontal = false;
    bool vertical = true;
    Vector2 dragStartOffset;
    Vector2 dragStartPointer;
};
