#include "engine/ui/ScrollView.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

static const bool scrollViewType = ComponentTypes::Register<ScrollView>("ScrollView");

void ScrollView::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("viewport", viewport);
    visitor.Field("content", content);
    visitor.Field("horizontal", horizontal);
    visitor.Field("vertical", vertical);
}

void ScrollView::SetViewport(RectTransform* rect)
{
    viewport = rect;
    if (rect && !rect->GetGameObject().GetComponent<RectMask>())
        rect->GetGameObject().AddComponent<RectMask>();
}

void ScrollView::OnEnable()
{
    SetViewport(viewport.Get());
}

// Both in the viewport's local units. The content's top-left corner is measured in its parent
// (the viewport), so the content may have any pivot and anchors.
Vector2 ScrollView::Offset() const
{
    RectTransform* view = viewport.Get();
    RectTransform* list = content.Get();
    if (!view || !list)
        return {};
    Rect viewRect = view->GetRect();
    Rect listRect = list->GetRect();
    Vector2 place = list->GetPlaceInParent();
    Vector2 listTopLeft{place.x + listRect.XMin(), place.y + listRect.YMax()};
    return listTopLeft - Vector2(viewRect.XMin(), viewRect.YMax());
}

Vector2 ScrollView::Slack() const
{
    RectTransform* view = viewport.Get();
    RectTransform* list = content.Get();
    if (!view || !list)
        return {};
    Vector2 extra = list->GetSize() - view->GetSize();
    return {Mathf::Max(0.0f, extra.x), Mathf::Max(0.0f, extra.y)};
}

void ScrollView::SetOffset(Vector2 offset)
{
    RectTransform* list = content.Get();
    if (!list)
        return;
    Vector2 slack = Slack();
    // Scrolling right moves the content left (x from -slack to 0); scrolling down moves it up.
    Vector2 clamped{Mathf::Clamp(offset.x, -slack.x, 0.0f), Mathf::Clamp(offset.y, 0.0f, slack.y)};
    Vector2 change = clamped - Offset();
    if (change.x != 0.0f || change.y != 0.0f)
        list->SetAnchoredPosition(list->GetAnchoredPosition() + change);
}

Vector2 ScrollView::GetNormalizedPosition() const
{
    Vector2 slack = Slack();
    Vector2 offset = Offset();
    return {slack.x > 0.0f ? Mathf::Clamp01(-offset.x / slack.x) : 0.0f,
            slack.y > 0.0f ? Mathf::Clamp01(1.0f - offset.y / slack.y) : 1.0f};
}

void ScrollView::SetNormalizedPosition(Vector2 position)
{
    Vector2 slack = Slack();
    SetOffset({-Mathf::Clamp01(position.x) * slack.x, (1.0f - Mathf::Clamp01(position.y)) * slack.y});
}

bool ScrollView::PointerInViewport(const PointerEventData& data, Vector2& local) const
{
    RectTransform* view = viewport.Get();
    return view && view->ScreenToLocal(data.position, local);
}

// From the press, not from where the drag threshold was crossed, so the list stays under the finger.
void ScrollView::OnBeginDrag(PointerEventData& data)
{
    RectTransform* view = viewport.Get();
    if (!IsActiveAndEnabled() || !view || !view->ScreenToLocal(data.pressPosition, dragStartPointer))
        return;
    dragStartOffset = Offset();
}

void ScrollView::OnDrag(PointerEventData& data)
{
    Vector2 pointer;
    if (!IsActiveAndEnabled() || !PointerInViewport(data, pointer))
        return;
    Vector2 moved = pointer - dragStartPointer;
    Vector2 offset = Offset();
    if (horizontal)
        offset.x = dragStartOffset.x + moved.x;
    if (vertical)
        offset.y = dragStartOffset.y + moved.y;
    SetOffset(offset);
}

void ScrollView::ApplyLayout()
{
    SetOffset(Offset()); // content that shrank or a viewport that grew must not show a gap
}
