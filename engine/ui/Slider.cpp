/*
 * Keeps a number between two limits and moves a fill and a handle to show it. The setters and the
 * pointer path meet in Set, which clamps, drops a result equal to the current value, moves the
 * rects and then notifies if asked. A press or drag is first turned into a fraction of the
 * slider's own width. OnEnable bypasses Set: it corrects a value that Reflect wrote directly and
 * raises no event.
 */
#include "engine/ui/Slider.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

static const bool sliderType = ComponentTypes::Register<Slider>("Slider");

void Slider::Reflect(FieldVisitor& visitor)
{
    Selectable::Reflect(visitor);
    visitor.Field("fillRect", fillRect);
    visitor.Field("handleRect", handleRect);
    visitor.Field("minValue", minValue);
    visitor.Field("maxValue", maxValue);
    visitor.Field("wholeNumbers", wholeNumbers);
    visitor.Field("value", value);
    visitor.Field("onValueChanged", onValueChangedListeners);
}

float Slider::Clamped(float candidate) const
{
    // NaN equals nothing, itself included, so a stored one would defeat the change test in Set.
    // Sorting the limits below lets a reversed range work: 10..0 still clamps 15 to 10.
    if (std::isnan(candidate))
        candidate = minValue;
    float low = Mathf::Min(minValue, maxValue);
    float high = Mathf::Max(minValue, maxValue);
    float clamped = Mathf::Clamp(candidate, low, high);
    return wholeNumbers ? std::round(clamped) : clamped;
}

void Slider::Set(float newValue, bool notify)
{
    float clamped = Clamped(newValue);
    if (clamped == value)
        return;
    // The value and the rects are updated before the listeners run, so a listener that reads the
    // slider sees the new state.
    value = clamped;
    ShowValue();
    if (!notify)
        return;
    DocumentListener::InvokeAll(onValueChangedListeners, value);
    ValueChanged.Raise(value);
}

void Slider::SetValue(float newValue)
{
    Set(newValue, true);
}

void Slider::SetValueWithoutNotify(float newValue)
{
    Set(newValue, false);
}

// Changing the range keeps the value inside it, and says so when that moved it.
void Slider::SetMinValue(float newMin)
{
    // ShowValue is called again because Set returns early when the value stays put, yet its
    // fraction may have moved: 5 in 0..10 sits at 0.5, but at 0 once the minimum is 5.
    minValue = newMin;
    Set(value, true);
    ShowValue();
}

void Slider::SetMaxValue(float newMax)
{
    maxValue = newMax;
    Set(value, true);
    ShowValue();
}

void Slider::SetWholeNumbers(bool whole)
{
    wholeNumbers = whole;
    Set(value, true);
}

float Slider::GetNormalizedValue() const
{
    // Guards the division. In a reversed range both differences change sign, so 4 in 10..0 gives
    // -6 / -10 = 0.6.
    if (minValue == maxValue)
        return 0.0f;
    return Mathf::Clamp01((value - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float normalized)
{
    SetValue(minValue + (maxValue - minValue) * Mathf::Clamp01(normalized));
}

void Slider::SetFillRect(RectTransform* rect)
{
    fillRect = rect;
    ShowValue();
}

void Slider::SetHandleRect(RectTransform* rect)
{
    handleRect = rect;
    ShowValue();
}

void Slider::OnPointerDown(PointerEventData& data)
{
    Selectable::OnPointerDown(data);
    SetFromPointer(data);
}

void Slider::OnDrag(PointerEventData& data)
{
    SetFromPointer(data);
}

// The pointer's place along the slider's own rectangle, left edge 0 and right edge 1.
void Slider::SetFromPointer(const PointerEventData& data)
{
    // Selectable::OnPointerDown does not test for interactability, so it is tested here, for
    // presses and drags alike.
    if (!IsActiveAndEnabled() || !IsInteractable())
        return;
    RectTransform* rect = GetGameObject().GetComponent<RectTransform>();
    Vector2 local;
    if (!rect || !rect->ScreenToLocal(data.position, local))
        return;
    Rect area = rect->GetRect();
    // Negated so that a NaN width is refused along with zero and negative ones.
    if (!(area.width > 0.0f))
        return;
    // With area.x -200, width 400 and local.x 100 this is 300 / 400 = 0.75. A pointer beyond
    // either edge gives a fraction outside 0..1, which SetNormalizedValue clamps.
    SetNormalizedValue((local.x - area.x) / area.width);
}

void Slider::OnEnable()
{
    Selectable::OnEnable();
    // A document writes the value directly; it is checked here, where it takes effect.
    if (float clamped = Clamped(value); !(clamped == value))
    {
        Log::Error("Slider on '", GetGameObject().GetName(), "': value ", value, " is outside ", minValue,
                   "..", maxValue, ", using ", clamped);
        value = clamped;
    }
    ShowValue();
}

void Slider::ApplyLayout()
{
    Selectable::ApplyLayout();
    ShowValue();
}

void Slider::ShowValue()
{
    float normalized = GetNormalizedValue();
    if (RectTransform* fill = fillRect.Get())
    {
        // Only the x anchors follow the value; the y anchors are read back so the vertical
        // placement is kept.
        fill->SetAnchorMin({0.0f, fill->GetAnchorMin().y});
        fill->SetAnchorMax({normalized, fill->GetAnchorMax().y});
    }
    if (RectTransform* handle = handleRect.Get())
    {
        handle->SetAnchorMin({normalized, handle->GetAnchorMin().y});
        handle->SetAnchorMax({normalized, handle->GetAnchorMax().y});
    }
}
