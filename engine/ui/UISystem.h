#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/UIEventSystem.h"

#include <vector>

class Canvas;
class GameObject;
class Runtime;

// The retained UI of one game run: its canvases, their layout, pointer events and the draw list.
// It needs no renderer, so tests press and drag through it headless. In the frame:
//   UIDispatch (between the platform latch and the virtual-button latch): fit the canvases
//     to the screen (on a new size, lay them out again and tell every ScreenSizeHandler) and send
//     this frame's touches as pointer events;
//   UILayout (after OnLateUpdate): the frame's one layout pass (layout controllers, then every
//     element whose values, parent or Transform changed, with its subtree), then fades and the
//     draw list.
// Both run at time scale 0 too.
class UISystem
{
public:
    explicit UISystem(Runtime& runtime);
    ~UISystem();
    UISystem(const UISystem&) = delete;
    UISystem& operator=(const UISystem&) = delete;

    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);

    // Every element under a screen point (pixels from the bottom left) that pointers can hit, front
    // to back: later canvases before earlier ones, later siblings and children before their elders.
    std::vector<GameObject*> RaycastAll(Vector2 point);
    GameObject* Raycast(Vector2 point); // the frontmost, or null

    void Layout();
    void BuildDrawList();
    const UIDrawList& GetDrawList() const { return drawList; }
    UIEventSystem& GetEventSystem() { return events; }

private:
    // What the walk from a canvas down to an element has gathered.
    struct WalkState
    {
        Rect clip;               // screen pixels from the bottom left
        float groupAlpha = 1.0f; // canvas groups
        bool blocksRaycasts = true;
    };

    template <typename Visit> void Walk(Visit&& visit);
    template <typename Visit> void WalkObject(GameObject& object, WalkState state, Visit& visit);
    std::vector<Canvas*> RootCanvasesInOrder();
    void FitScreen();
    void LayOutCanvases();
    void TellScreenSizeChanged();
    void Dispatch();

    Runtime& runtime;
    std::vector<Ref<Canvas>> canvases; // in the order they were enabled
    UIDrawList drawList;
    UIEventSystem events;
    int screenWidth = 0;
    int screenHeight = 0;
    int latchPhase;
    int layoutPhase;
};
