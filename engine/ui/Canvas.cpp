/*
 * Fits a root canvas to the screen and keeps it listed with UISystem while enabled. Layout below
 * it works in reference units: the height is always ReferenceHeight and the width varies with the
 * screen's shape. Nested canvases are listed too but keep their own rectangle and scale factor.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

static const bool canvasType = ComponentTypes::Register<Canvas>("Canvas");

void Canvas::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("sortingOrder", sortingOrder);
}

// Asks only the direct parent: one without a RectTransform makes this a root.
bool Canvas::IsRootCanvas() const
{
    Transform* parent = GetTransform().GetParent();
    RectTransform* parentRect = parent ? parent->GetGameObject().GetComponent<RectTransform>() : nullptr;
    return !parentRect || !parentRect->GetCanvas();
}

// Adds the RectTransform when the object has none, so callers always get a valid reference.
RectTransform& Canvas::GetRectTransform()
{
    RectTransform* rect = GetGameObject().GetComponent<RectTransform>();
    return rect ? *rect : GetGameObject().AddComponent<RectTransform>();
}

void Canvas::FitScreen(int width, int height)
{
    if (!IsRootCanvas())
        return;
    scaleFactor = static_cast<float>(height) / ReferenceHeight;
    RectTransform& rect = GetRectTransform();
    Transform& transform = GetTransform();
    transform.SetLocalRotation(Quaternion::Identity);
    transform.SetLocalScale({scaleFactor, scaleFactor, 1.0f});
    // The canvas spans the screen: its pivot at the centre, its size the screen in reference units.
    rect.SetAnchorMin(Vector2::Zero);
    rect.SetAnchorMax(Vector2::Zero);
    rect.SetPivot({0.5f, 0.5f});
    // At a scale factor of 2, a 1920x1080 screen gives a size of 960x540, which the local scale
    // brings back to full pixels. The position below stays in screen pixels: (960, 540).
    rect.SetSizeDelta({static_cast<float>(width) / scaleFactor, static_cast<float>(height) / scaleFactor});
    rect.SetAnchoredPosition({static_cast<float>(width) * 0.5f, static_cast<float>(height) * 0.5f});
}

void Canvas::OnEnable()
{
    FitScreen(Screen::Width(), Screen::Height()); // so code building a panel can measure it at once
    GetService<UISystem>().AddCanvas(*this);
}

void Canvas::OnDisable()
{
    // Looked up with a null check because the service may already be gone when the canvas is
    // disabled.
    if (UISystem* system = FindService<UISystem>())
        system->RemoveCanvas(*this);
}
