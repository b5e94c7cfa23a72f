/*
 * Turns raw touches into enter, exit, down, up, click and drag events on game objects. Dispatch
 * matches each touch to a pointer record by finger id, raycasts at its position and hands the
 * object hit to Press, Move or Release. The record remembers what the press found, so later calls
 * know who gets the up, the click and the drag. Dispatch expects the full set of current touches
 * each time, because a finger missing from a call is released as canceled.
 */
#include "engine/ui/UIEventSystem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIEvents.h"

#include <algorithm>

void UIEventSystem::Dispatch(const std::vector<Touch>& touches, const Raycaster& raycast, float realtime)
{
    // Whatever is still unseen after the touches have been walked has lost its touch.
    for (Pointer& pointer : pointers)
        pointer.seen = false;
    for (const Touch& touch : touches)
    {
        bool ends = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
        auto found = std::find_if(pointers.begin(), pointers.end(), [&](const Pointer& pointer) {
            return pointer.data.pointerId == touch.fingerId;
        });
        if (found != pointers.end() && touch.phase == TouchPhase::Began)
        {
            Release(found->data, nullptr, true); // a new press on a pointer whose release went missing
            pointers.erase(found);
            found = pointers.end();
        }
        if (found == pointers.end())
        {
            if (ends)
                continue; // its press was never seen: nothing to release
            // A touch first seen moving (the UI came up under a held finger) counts as pressed now.
            Pointer& pointer = pointers.emplace_back();
            pointer.data.pointerId = touch.fingerId;
            pointer.data.position = touch.position;
            pointer.data.clickCount = touch.tapCount;
            pointer.seen = true;
            Press(pointer.data, raycast(touch.position), realtime);
            // A new touch gets only its press in this call; moves and the release come with later
            // ones.
            continue;
        }
        found->seen = true;
        PointerEventData& data = found->data;
        // Taken before the position is overwritten, or it would come out as zero.
        data.delta = touch.position - data.position;
        data.position = touch.position;
        GameObject* hit = raycast(touch.position);
        if (ends)
        {
            Release(data, hit, touch.phase == TouchPhase::Canceled);
            found->finished = true;
        }
        else
            Move(data, hit);
    }
    for (Pointer& pointer : pointers)
        if (!pointer.seen && !pointer.finished) // its touch vanished without an end
        {
            // With no hit and canceled set, the pressed object still gets its up and a running
            // drag its end, but there is no click.
            Release(pointer.data, nullptr, true);
            pointer.finished = true;
        }
    std::erase_if(pointers, [](const Pointer& pointer) { return pointer.finished; });
}

void UIEventSystem::Press(PointerEventData& data, GameObject* hit, float realtime)
{
    data.pressPosition = data.position;
    data.pressTime = realtime;
    data.delta = {};
    data.dragging = false;
    data.eligibleForClick = true;
    data.pressHit = hit;
    // Sent before the press, so an element is entered by the time it gets its down event.
    ChangeEnter(data, hit);

    GameObject* target = FindPressTarget(hit);
    if (target && UIEvents::HasHandler<PointerDownHandler>(*target))
        UIEvents::SendPointerDown(*target, data);
    // Kept even when the target takes clicks only and got no down event, because Release compares
    // the click's receiver with it.
    data.pressTarget = target;
    data.dragTarget = UIEvents::FindHandler<DragHandler>(hit);
}

GameObject* UIEventSystem::FindPressTarget(GameObject* hit)
{
    if (GameObject* target = UIEvents::FindHandler<PointerDownHandler>(hit))
        return target;
    return UIEvents::FindHandler<PointerClickHandler>(hit); // a click-only element still takes the press
}

void UIEventSystem::Move(PointerEventData& data, GameObject* hit)
{
    // Runs before the drag checks, so enter and exit follow the finger even when nothing can be
    // dragged.
    ChangeEnter(data, hit);
    GameObject* dragTarget = data.dragTarget.Get();
    if (!dragTarget)
        return;
    if (!data.dragging)
    {
        // Measured from the press and not from the last call, so slow movement adds up until the
        // drag starts.
        if (Vector2::Distance(data.position, data.pressPosition) < DragThreshold)
            return;
        data.dragging = true;
        if (GameObject* begin = UIEvents::FindHandler<BeginDragHandler>(dragTarget))
            UIEvents::SendBeginDrag(*begin, data);
        // When one object takes both the press and the drag, it keeps its press and can still be
        // clicked on release.
        if (GameObject* press = data.pressTarget.Get(); press && press != dragTarget)
        {
            // The drag belongs to something else (a list being scrolled): the press is over.
            UIEvents::SendPointerUp(*press, data);
            // Clearing both keeps Release from sending a second up or a click.
            data.eligibleForClick = false;
            data.pressTarget = nullptr;
        }
    }
    // A finger held still sends no drag. On the call that crosses the threshold, the first drag
    // follows the begin event at once.
    if (data.delta.SqrMagnitude() > 0.0f)
        UIEvents::SendDrag(*dragTarget, data);
}

void UIEventSystem::Release(PointerEventData& data, GameObject* hit, bool canceled)
{
    GameObject* press = data.pressTarget.Get();
    if (press)
        UIEvents::SendPointerUp(*press, data);
    // A click needs the release to land where the click handler found is the very object pressed;
    // sliding off and letting go elsewhere gives an up alone.
    if (press && !canceled && data.eligibleForClick &&
        UIEvents::FindHandler<PointerClickHandler>(hit) == press)
        UIEvents::SendPointerClick(*press, data);
    // A drag that never passed the threshold sent no begin event, so it gets no end event either.
    if (GameObject* dragTarget = data.dragTarget.Get(); dragTarget && data.dragging)
        if (GameObject* end = UIEvents::FindHandler<EndDragHandler>(dragTarget))
            UIEvents::SendEndDrag(*end, data);
    data.dragging = false;
    data.eligibleForClick = false;
    data.pressTarget = nullptr;
    data.dragTarget = nullptr;
    // A lifted finger is over nothing, so the element and its ancestors are all exited.
    ChangeEnter(data, nullptr);
}

// Exit from the old element and its ancestors below the first one shared with the new element, then
// enter into the new chain below that ancestor: moving between two buttons of one panel leaves the
// panel entered.
void UIEventSystem::ChangeEnter(PointerEventData& data, GameObject* hit)
{
    GameObject* old = data.enterTarget.Get();
    if (old == hit)
        return;
    // Lists an object and its ancestors from the inside out. Null gives an empty list, so coming
    // from nothing enters the whole chain and going to nothing exits it.
    auto chain = [](GameObject* from) {
        std::vector<GameObject*> objects;
        for (Transform* at = from ? &from->GetTransform() : nullptr; at; at = at->GetParent())
            objects.push_back(&at->GetGameObject());
        return objects;
    };
    std::vector<GameObject*> oldChain = chain(old);
    std::vector<GameObject*> newChain = chain(hit);
    auto shared = [](const std::vector<GameObject*>& objects, GameObject* object) {
        return std::find(objects.begin(), objects.end(), object) != objects.end();
    };
    // Stored before the events go out, so a handler that asks what the pointer is over gets the
    // new answer.
    data.enterTarget = hit;
    for (GameObject* object : oldChain)
    {
        if (shared(newChain, object))
            break;
        UIEvents::SendPointerExit(*object, data);
    }
    // Walked backwards so that outer objects are entered first: going from Panel/A to Panel/B/Icon
    // exits A, then enters B, then Icon.
    for (auto object = newChain.rbegin(); object != newChain.rend(); ++object)
        if (!shared(oldChain, *object))
            UIEvents::SendPointerEnter(**object, data);
}

// The result points into the pointers vector, so it must not be kept across a Dispatch, which adds
// and erases entries.
const PointerEventData* UIEventSystem::FindPointer(int pointerId) const
{
    for (const Pointer& pointer : pointers)
        if (pointer.data.pointerId == pointerId)
            return &pointer.data;
    return nullptr;
}

bool UIEventSystem::IsPointerOverElement(int pointerId) const
{
    const PointerEventData* data = FindPointer(pointerId);
    // False both for an unknown finger and for one over nothing; a finger that was lifted is
    // unknown once Dispatch has returned.
    return data && data->enterTarget.Get();
}
