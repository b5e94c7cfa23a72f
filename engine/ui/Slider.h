#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/DocumentListener.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

#include <vector>

// A value between min and max, shown by a fill (its right anchor follows the value) and a handle
// (both its anchors do), left to right. A press or drag on it sets the value from the pointer when it
// is interactable; a bar that only displays a value is a slider that is not. Every value is clamped
// (and rounded with wholeNumbers); ValueChanged is raised only when the value really changes.
class Slider : public Selectable, public DragHandler
{
public:
    Event<float> ValueChanged; // the new value
    std::vector<DocumentListener> onValueChangedListeners;

    void Reflect(FieldVisitor& visitor) override;

    float GetMinValue() const { return minValue; }
    void SetMinValue(float value);
    float GetMaxValue() const { return maxValue; }
    void SetMaxValue(float value);
    bool IsWholeNumbers() const { return wholeNumbers; }
    void SetWholeNumbers(bool value);
    float GetValue() const { return value; }
    void SetValue(float newValue);
    void SetValueWithoutNotify(float newValue);
    float GetNormalizedValue() const; // 0..1 between min and max (0 when they meet)
    void SetNormalizedValue(float normalized);

    RectTransform* GetFillRect() const { return fillRect.Get(); }
    void SetFillRect(RectTransform* rect);
    RectTransform* GetHandleRect() const { return handleRect.Get(); }
    void SetHandleRect(RectTransform* rect);

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void ApplyLayout() override;

protected:
    void OnEnable() override;

private:
    float Clamped(float candidate) const;
    void Set(float newValue, bool notify);
    void SetFromPointer(const PointerEventData& data);
    void ShowValue();

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    float value = 0.0f;
    bool wholeNumbers = false;
};
