#pragma once

#include "engine/input/Touch.h"
#include "engine/ui/PointerEventData.h"

#include <functional>
#include <vector>

class GameObject;

// Turns the frame's touches into pointer events: down, up, click, enter, exit, begin-drag, drag and
// end-drag, per pointer id, several pointers at once. The press goes to the first object at or above
// the element hit that handles it; a click only when the release is over the object that took the
// press; a drag starts once the pointer has moved DragThreshold pixels from the press, and a drag
// taken by another object than the press (a scroll view under a button) cancels the click.
class UIEventSystem
{
public:
    static constexpr float DragThreshold = 10.0f; // pixels

    // The topmost element under a screen point, or null.
    using Raycaster = std::function<GameObject*(Vector2)>;

    void Dispatch(const std::vector<Touch>& touches, const Raycaster& raycast, float realtime);
    // The data of a pointer that is down now, or null.
    const PointerEventData* FindPointer(int pointerId) const;
    bool IsPointerOverElement(int pointerId) const;
    // The object that takes a press on an element: its pointer-down handler, else its click handler.
    static GameObject* FindPressTarget(GameObject* hit);

private:
    struct Pointer
    {
        PointerEventData data;
        bool seen = false;     // by this frame's touches
        bool finished = false; // released: leaves the table after this frame's dispatch
    };

    void Press(PointerEventData& data, GameObject* hit, float realtime);
    void Move(PointerEventData& data, GameObject* hit);
    void Release(PointerEventData& data, GameObject* hit, bool canceled);
    static void ChangeEnter(PointerEventData& data, GameObject* hit);

    std::vector<Pointer> pointers;
};
