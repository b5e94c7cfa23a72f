/*
 * Keeps a settings slider and the stored far clip distance in step. OnCreate finds the slider,
 * gives it its range and hooks up both directions: a move goes through OnValueChanged to
 * QualityManager, and updateQuality comes back through Refresh.
 */
#include "game/core/QualitySlider.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Slider.h"
#include "game/core/QualityManager.h"

static const bool qualitySliderType = ComponentTypes::Register<QualitySlider>("QualitySlider");

void QualitySlider::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("ApplyNow", applyNow);
}

void QualitySlider::OnCreate()
{
    slider = GetComponentInChildren<Slider>(true);
    Slider* found = slider.Get();
    if (!found)
    {
        Log::Error("QualitySlider on '", GetName(), "': no slider among its children");
        return;
    }
    // The range is set before the handler is added, so a value change it may cause is not stored.
    found->SetMinValue(static_cast<float>(QualityManager::MinFarClipPlane));
    found->SetMaxValue(static_cast<float>(QualityManager::MaxFarClipPlane));
    found->ValueChanged.Add(*this, &QualitySlider::OnValueChanged);
    QualityManager::updateQuality.Add(*this, [this] { Refresh(); });
}

void QualitySlider::OnEnable()
{
    Refresh();
}

void QualitySlider::Refresh()
{
    // Silently: showing the stored value must not store it again.
    if (Slider* found = slider.Get())
        found->SetValueWithoutNotify(static_cast<float>(QualityManager::FarClipPlane()));
}

// The stored value is whole: the cast drops the fraction, so 350.9 would be stored as 350.
void QualitySlider::OnValueChanged(float value)
{
    if (applyNow)
        QualityManager::ChangeCameraCliping(value);
    else
        QualityManager::StoreFarClipPlane(static_cast<int>(value));
}
