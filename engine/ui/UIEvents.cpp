/*
 * Delivers one pointer event to the handlers on a single object, without walking up to its
 * parents. Each public method only pairs an event name with a handler interface's method; the
 * shared template does the check and the calls.
 */
#include "engine/ui/UIEvents.h"

#include "engine/core/ComponentCast.h"
#include "engine/core/ComponentHooks.h"

namespace
{
// The result is settled before the calls: true means an enabled handler was there, whatever it
// then did. Every handler gets the same data by reference, so a change made by one is seen by the
// next.
template <typename Handler>
bool Send(GameObject& target, const char* what, void (Handler::*method)(PointerEventData&),
          PointerEventData& data)
{
    if (!UIEvents::HasHandler<Handler>(target))
        return false;
    ComponentHooks::ForEachEnabled(target, what, [&](Component& component) {
        // The loop visits all enabled components of the object; the cast gives null for those that
        // don't implement this kind of handler, and they are skipped.
        if (auto* handler = ComponentCast<Handler>(component))
            (handler->*method)(data);
    });
    return true;
}
} // namespace

bool UIEvents::SendPointerDown(GameObject& target, PointerEventData& data)
{
    return Send(target, "OnPointerDown", &PointerDownHandler::OnPointerDown, data);
}

bool UIEvents::SendPointerUp(GameObject& target, PointerEventData& data)
{
    return Send(target, "OnPointerUp", &PointerUpHandler::OnPointerUp, data);
}

bool UIEvents::SendPointerClick(GameObject& target, PointerEventData& data)
{
    return Send(target, "OnPointerClick", &PointerClickHandler::OnPointerClick, data);
}

bool UIEvents::SendPointerEnter(GameObject& target, PointerEventData& data)
{
    return Send(target, "OnPointerEnter", &PointerEnterHandler::OnPointerEnter, data);
}

bool UIEvents::SendPointerExit(GameObject& target, PointerEventData& data)
{
    return Send(target, "OnPointerExit", &PointerExitHandler::OnPointerExit, data);
}

bool UIEvents::SendBeginDrag(GameObject& target, PointerEventData& data)
{
    return Send(target, "OnBeginDrag", &BeginDragHandler::OnBeginDrag, data);
}

bool UIEvents::SendDrag(GameObject& target, PointerEventData& data)
{
    return Send(target, "OnDrag", &DragHandler::OnDrag, data);
}

bool UIEvents::SendEndDrag(GameObject& target, PointerEventData& data)
{
    return Send(target, "OnEndDrag", &EndDragHandler::OnEndDrag, data);
}
