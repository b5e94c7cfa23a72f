/*
 * Runs the UI of one game run in two phases of each frame. The first fits the canvases to the
 * screen and sends touches on as pointer events; the second lays the canvases out, advances fades
 * and refills the draw list. Hit tests and drawing share one walk down from the root canvases,
 * which gathers clip, group alpha and ray blocking, so what is in front for a pointer is what is
 * drawn last. The constructor hooks the phases and the press query to this object, and the
 * destructor unhooks them.
 */
#include "engine/ui/UISystem.h"

#include "engine/core/ComponentCast.h"
#include "engine/core/ComponentHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/InputService.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenSizeHandler.h"

#include <algorithm>

// What is enabled before the first fit takes the screen as it is now: a change is measured from it.
UISystem::UISystem(Runtime& runtime)
    : runtime(runtime), screenWidth(Screen::Width()), screenHeight(Screen::Height())
{
    // The input latch asks here whether a mouse press belongs to the HUD.
    runtime.GetService<InputService>().SetPressQuery(
        [this](Vector2 point) { return UIEventSystem::FindPressTarget(Raycast(point)) != nullptr; });
    latchPhase = runtime.AddPhase(FrameSlot::UIDispatch, "UISystem", [this] { Dispatch(); });
    layoutPhase = runtime.AddPhase(FrameSlot::UILayout, "UISystem", [this] { BuildDrawList(); });
}

UISystem::~UISystem()
{
    // The query holds this object's pointer, so it has to be cleared before the system goes. The
    // input service is looked up with FindService because it may no longer be there.
    if (InputService* input = runtime.FindService<InputService>())
        input->SetPressQuery(nullptr);
    runtime.RemovePhase(latchPhase);
    runtime.RemovePhase(layoutPhase);
}

void UISystem::AddCanvas(Canvas& canvas)
{
    // A canvas added twice keeps its one entry and its first place, which decides ties in the
    // sorting order.
    if (std::find(canvases.begin(), canvases.end(), Ref<Canvas>(canvas)) == canvases.end())
        canvases.emplace_back(canvas);
}

void UISystem::RemoveCanvas(Canvas& canvas)
{
    std::erase(canvases, Ref<Canvas>(canvas));
}

std::vector<Canvas*> UISystem::RootCanvasesInOrder()
{
    // Entries whose canvas is gone are dropped first, so the loop below can dereference each one.
    std::erase_if(canvases, [](const Ref<Canvas>& canvas) { return !canvas.Get(); });
    std::vector<Canvas*> roots;
    for (const Ref<Canvas>& canvas : canvases)
        if (canvas->IsActiveAndEnabled() && canvas->IsRootCanvas())
            roots.push_back(canvas.Get());
    // The sort has to be stable: canvases A, B and C with orders 0, 1 and 0 come out as A, C, B,
    // and equal orders keep the sequence in which they were added.
    std::stable_sort(roots.begin(), roots.end(),
                     [](Canvas* a, Canvas* b) { return a->GetSortingOrder() < b->GetSortingOrder(); });
    return roots;
}

// The state is passed by value, so what an object adds reaches its own subtree but not its
// siblings. An inactive or destroyed object ends the walk for everything below it.
template <typename Visit> void UISystem::WalkObject(GameObject& object, WalkState state, Visit& visit)
{
    if (!object.IsActiveInHierarchy() || object.IsDestroyed())
        return;
    object.ForEachComponent<CanvasGroup>([&state](CanvasGroup& group) {
        if (group.IsEnabled())
        {
            // Nested groups multiply: 0.5 inside 0.5 gives 0.25. Ray blocking works the other way
            // round: once a group turns it off, no group further down can turn it on again.
            state.groupAlpha *= group.GetAlpha();
            state.blocksRaycasts = state.blocksRaycasts && group.IsBlockingRaycasts();
        }
    });
    if (RectMask* mask = object.GetComponent<RectMask>(); mask && mask->IsEnabled())
        if (RectTransform* rect = object.GetComponent<RectTransform>())
        {
            Rect area = rect->GetScreenRect();
            float xMin = std::max(area.XMin(), state.clip.XMin());
            float yMin = std::max(area.YMin(), state.clip.YMin());
            // The outer max keeps the size from going negative when the areas do not meet. With a
            // clip of 0..100 and a mask of 150..200, xMin is 150 and xMax is max(150, 100) = 150,
            // an empty clip.
            float xMax = std::max(xMin, std::min(area.XMax(), state.clip.XMax()));
            float yMax = std::max(yMin, std::min(area.YMax(), state.clip.YMax()));
            state.clip = Rect::MinMaxRect(xMin, yMin, xMax, yMax);
        }
    // The object is visited after its own group and mask have been applied, so they hold for it
    // too, and before its children, which therefore draw over it.
    visit(object, state);
    Transform& transform = object.GetTransform();
    for (std::size_t index = 0; index < transform.GetChildCount(); ++index)
        WalkObject(transform.GetChild(index).GetGameObject(), state, visit);
}

// Every active object under the root canvases in draw order, with what lies above it.
template <typename Visit> void UISystem::Walk(Visit&& visit)
{
    WalkState screen;
    // Starting from the whole screen means that a point outside it hits nothing.
    screen.clip = {0.0f, 0.0f, static_cast<float>(screenWidth), static_cast<float>(screenHeight)};
    for (Canvas* canvas : RootCanvasesInOrder())
        WalkObject(canvas->GetGameObject(), screen, visit);
}

void UISystem::Layout()
{
    // The canvases need their screen size before anything is placed inside them.
    FitScreen();
    LayOutCanvases();
}

void UISystem::LayOutCanvases()
{
    auto applyControllers = [](GameObject& object, const WalkState&) {
        for (std::size_t index = 0; index < object.GetComponentCount(); ++index)
        {
            Component& component = object.GetComponentAt(index);
            if (auto* controller = ComponentCast<LayoutController>(component);
                controller && component.IsActiveAndEnabled())
                controller->ApplyLayout();
        }
    };
    for (Canvas* canvas : RootCanvasesInOrder())
    {
        // Controllers run before UpdateLayout so that the pass places the values they have just
        // set. They run from parent to child; the empty walk state does no harm, as this visitor
        // ignores it.
        WalkObject(canvas->GetGameObject(), WalkState{}, applyControllers);
        canvas->GetRectTransform().UpdateLayout();
    }
}

// The one place a new screen size is noticed: whatever keeps screen pixels hears of it here, after
// the layout it would read again has been placed on the new size.
void UISystem::FitScreen()
{
    // Has to be worked out before the stored size is overwritten below.
    const bool resized = screenWidth != Screen::Width() || screenHeight != Screen::Height();
    screenWidth = Screen::Width();
    screenHeight = Screen::Height();
    // Done on every call, not just after a resize, so a canvas enabled since the last call is
    // fitted as well.
    for (Canvas* canvas : RootCanvasesInOrder())
        canvas->FitScreen(screenWidth, screenHeight);
    if (!resized)
        return;
    LayOutCanvases();
    TellScreenSizeChanged();
}

void UISystem::TellScreenSizeChanged()
{
    // The objects are collected first and called afterwards, because a handler may create or
    // destroy objects, which must not happen in the middle of the scene walk. The Ref lets the
    // second loop pass over an object that an earlier handler destroyed.
    std::vector<Ref<GameObject>> handlers;
    for (std::size_t index = 0; index < runtime.GetSceneCount(); ++index)
        runtime.GetSceneAt(index).ForEachObject(false, [&handlers](GameObject& object) {
            if (!object.GetComponents<ScreenSizeHandler>().empty())
                handlers.emplace_back(object);
            return true;
        });
    for (const Ref<GameObject>& ref : handlers)
        if (GameObject* object = ref.Get())
            ComponentHooks::ForEachEnabled(*object, "OnScreenSizeChanged", [](Component& component) {
                if (auto* handler = ComponentCast<ScreenSizeHandler>(component))
                    handler->OnScreenSizeChanged();
            });
}

std::vector<GameObject*> UISystem::RaycastAll(Vector2 point)
{
    std::vector<GameObject*> hits;
    Walk([&](GameObject& object, const WalkState& state) {
        // Both the clip and the point are in screen pixels from the bottom left, so no flip is
        // needed here.
        if (!state.blocksRaycasts || !state.clip.Contains(point))
            return;
        Graphic* graphic = object.GetComponent<Graphic>();
        if (!graphic || !graphic->IsActiveAndEnabled() || !graphic->IsRaycastTarget())
            return;
        RectTransform* rect = object.GetComponent<RectTransform>();
        if (rect && rect->ContainsScreenPoint(point))
            hits.push_back(&object);
    });
    // The walk goes from back to front in draw order; callers want the frontmost first.
    std::reverse(hits.begin(), hits.end());
    return hits;
}

GameObject* UISystem::Raycast(Vector2 point)
{
    std::vector<GameObject*> hits = RaycastAll(point);
    return hits.empty() ? nullptr : hits.front();
}

void UISystem::Dispatch()
{
    // The frame's layout pass comes after OnLateUpdate; what changed since then (a new screen size,
    // a scene loaded at the end of the last frame) is placed by the hit tests' own reads.
    FitScreen();
    PlatformInput& platform = runtime.GetService<InputService>().GetPlatform();
    events.Dispatch(
        platform.GetTouches(), [this](Vector2 point) { return Raycast(point); },
        static_cast<float>(runtime.GetTime().realtime));
}

void UISystem::BuildDrawList()
{
    // Layout comes first so that graphics emit from rectangles already placed for this frame.
    Layout();
    drawList.Clear();
    float deltaTime = Time::DeltaTime();
    float unscaledDeltaTime = Time::UnscaledDeltaTime();
    float height = static_cast<float>(screenHeight);
    Walk([&](GameObject& object, const WalkState& state) {
        UIDrawContext context;
        context.screenHeight = height;
        // Turns the clip from bottom-left to top-left pixels. On a screen 1080 high, a clip from y
        // 100 to 300 starts at 1080 - 300 = 780.
        context.clip = {state.clip.x, height - state.clip.YMax(), state.clip.width, state.clip.height};
        context.groupAlpha = state.groupAlpha;
        object.ForEachComponent<Graphic>([&](Graphic& graphic) {
            if (graphic.IsActiveAndEnabled())
            {
                // The fade moves before the graphic emits, so the frame shows the new value. Each
                // call of BuildDrawList advances fades by a whole frame's time, so a second call
                // in the same frame would fade twice as fast.
                graphic.AdvanceFade(deltaTime, unscaledDeltaTime);
                graphic.Emit(drawList, context);
            }
        });
    });
}
