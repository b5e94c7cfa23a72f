#pragma once

#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerHandlers.h"

class GameObject;

// Sending pointer events to objects. Send* reaches every enabled handler of that kind on the object
// itself (an exception from one is logged and the others still run) and says whether any took it;
// FindHandler walks up from an element to the first active object that has one. Handlers may re-send
// the data they were given to another object, e.g. a pass-through that hands a press on to what lies
// beneath it: UIEvents::SendPointerUp(other, data).
class UIEvents
{
public:
    static bool SendPointerDown(GameObject& target, PointerEventData& data);
    static bool SendPointerUp(GameObject& target, PointerEventData& data);
    static bool SendPointerClick(GameObject& target, PointerEventData& data);
    static bool SendPointerEnter(GameObject& target, PointerEventData& data);
    static bool SendPointerExit(GameObject& target, PointerEventData& data);
    static bool SendBeginDrag(GameObject& target, PointerEventData& data);
    static bool SendDrag(GameObject& target, PointerEventData& data);
    static bool SendEndDrag(GameObject& target, PointerEventData& data);

    template <typename Handler> static bool HasHandler(const GameObject& object);
    template <typename Handler> static GameObject* FindHandler(GameObject* from);
};

#include "engine/core/ComponentCast.h"
#include "engine/core/GameObject.h"

template <typename Handler> bool UIEvents::HasHandler(const GameObject& object)
{
    if (!object.IsActiveInHierarchy() || object.IsDestroyed())
        return false;
    for (std::size_t index = 0; index < object.GetComponentCount(); ++index)
    {
        Component& component = object.GetComponentAt(index);
        if (component.IsActiveAndEnabled() && !component.IsDestroyed() && ComponentCast<Handler>(component))
            return true;
    }
    return false;
}

template <typename Handler> GameObject* UIEvents::FindHandler(GameObject* from)
{
    for (Transform* at = from ? &from->GetTransform() : nullptr; at; at = at->GetParent())
        if (HasHandler<Handler>(at->GetGameObject()))
            return &at->GetGameObject();
    return nullptr;
}
