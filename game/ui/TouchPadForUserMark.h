#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/MiniMap.h"

// The full map's touch area: a press held still places, moves or removes the user mark where it went
// down; every release is a tap on whatever mark lies under it.
class TouchPadForUserMark : public Component, public PointerDownHandler, public PointerUpHandler
{
public:
    static constexpr float DraggingTolerance = 10.0f; // pixels a press may drift before it is no long press

    // Counted per frame, not per second: the default is 100 frames.
    float TouchTime = 1.0f;
    // The touch area; its pivot stands for the map camera's place.
    Ref<RectTransform> MainRect;

    void Reflect(FieldVisitor& visitor) override;
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;

    // The world offset from the map camera of a screen point, through the 1920 x 1080 layout.
    Vector3 WorldOffset(Vector2 pointer);
    bool IsTouching() const { return touching; }

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    static Vector2 PrimaryPointer();

    Ref<MiniMap> miniMap;
    bool touching = false;
    float touchTimer = 0.0f;
    Vector3 lastMarkPosition;
    Vector2 lastPointerPosition;
    Vector2 resolutionIdeal{1920.0f, 1080.0f};
};
