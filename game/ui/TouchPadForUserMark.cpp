/*
 * Turns presses on the full map into user marks and taps. OnPointerDown records where a press
 * began, OnUpdate then cancels it, counts it or places the mark, and OnPointerUp sends the tap;
 * they share touching and touchTimer. Positions go to the map as offsets made by WorldOffset.
 */
#include "game/ui/TouchPadForUserMark.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/PointerEventData.h"

static const bool touchPadForUserMarkType =
    ComponentTypes::Register<TouchPadForUserMark>("TouchPadForUserMark");

// Each frame a press is held the long-press counter grows by this.
constexpr float TouchStep = 0.01f;

void TouchPadForUserMark::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("TouchTime", TouchTime);
    visitor.Field("MainRect", MainRect);
}

void TouchPadForUserMark::OnStart()
{
    miniMap = MiniMap::Instance();
}

void TouchPadForUserMark::OnPointerDown(PointerEventData& data)
{
    lastPointerPosition = data.position;
    // Converted at the press, so a drift within the tolerance does not move the mark.
    lastMarkPosition = WorldOffset(data.position);
    touching = true;
}

void TouchPadForUserMark::OnPointerUp(PointerEventData& data)
{
    // Does not depend on touching: a press that already placed its mark, or was cancelled by
    // drifting, still ends in a tap.
    if (MiniMap* map = miniMap.Get())
        map->MarkOnClick(WorldOffset(data.position));
    touching = false;
    touchTimer = 0.0f;
}

void TouchPadForUserMark::OnUpdate()
{
    if (!touching)
        return;
    // Strictly greater: a drift of exactly 10 pixels keeps the press alive, 11 ends it. Moving
    // back does not revive it, since only a new press sets touching.
    if (Vector2::Distance(PrimaryPointer(), lastPointerPosition) > DraggingTolerance)
    {
        touching = false;
        touchTimer = 0.0f;
        return;
    }
    if (touchTimer < TouchTime)
    {
        touchTimer += TouchStep;
        return;
    }
    if (MiniMap* map = miniMap.Get())
        map->LocateUserMark(lastMarkPosition);
    // Ends the press here so that holding on does not place the mark again.
    touching = false;
    touchTimer = 0.0f;
}

Vector2 TouchPadForUserMark::PrimaryPointer()
{
    return Input::GetTouchCount() > 0 ? Input::GetTouch(0).position : Input::GetMousePosition();
}

Vector3 TouchPadForUserMark::WorldOffset(Vector2 pointer)
{
    RectTransform* rect = MainRect.Get();
    MiniMap* map = miniMap.Get();
    Camera* camera = map ? map->MiniMapCamera.Get() : nullptr;
    if (!rect || !camera)
        return Vector3::Zero;
    const Vector2 d = pointer - rect->GetScreenPosition();
    const float s = camera->GetOrthographicSize();
    const Vector2 size = rect->GetSize();
    const float screenWidth = static_cast<float>(Screen::Width());
    const float screenHeight = static_cast<float>(Screen::Height());
    if (size.x <= 0.0f || size.y <= 0.0f || screenWidth <= 0.0f || screenHeight <= 0.0f)
        return Vector3::Zero;
    // The view is 2s world units high, so 2s / size is world units per layout unit, and the second
    // division turns screen pixels into layout units. With s 550, size 1000 and a 1280-wide
    // screen, 100 pixels give 100 * 1.1 / (1280 / 1920) = 165. Screen y becomes world z.
    return Vector3(d.x * (2.0f * s / size.x) / (screenWidth / resolutionIdeal.x), 0.0f,
                   d.y * (2.0f * s / size.y) / (screenHeight / resolutionIdeal.y));
}
