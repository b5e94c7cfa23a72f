/*
 * Shows a stat as the fill of a slider and triggers a blink animation when it changes. OnCreate
 * finds the slider and the blink's image, which Blink needs before it can do anything. A blink
 * asked for while the bar is inactive is kept as a single flag, which OnEnable uses up.
 */
#include "game/character/StatBar.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>

static const bool statBarType = ComponentTypes::Register<StatBar>("StatBar");

void StatBar::Reflect(FieldVisitor& visitor)
{
    CharacterStatDisplay::Reflect(visitor);
    visitor.Field("DoSetColor", DoSetColor);
    visitor.Field("BarColor", BarColor);
    visitor.Field("fillAmountPercent", fillAmountPercent);
    visitor.Field("DoBlink", DoBlink);
    visitor.Field("BlinkingAnimator", BlinkingAnimator);
}

Slider* StatBar::GetSlider()
{
    // The flag is set even when the search fails, so the error is logged once and later updates do
    // not search again.
    if (!sliderLookedUp)
    {
        sliderLookedUp = true;
        slider = GetComponent<Slider>();
        if (!slider)
        {
            Log::Error("Can't find Slider");
            SetEnabled(false);
        }
    }
    return slider.Get();
}

void StatBar::OnCreate()
{
    if (Slider* bar = GetSlider())
        bar->SetInteractable(false); // a bar shows a value; a touch must not set it
    if (DoSetColor)
        ColorFill();
    FindBlinking();
    CharacterStatDisplay::OnCreate();
}

void StatBar::ColorFill()
{
    Slider* bar = GetSlider();
    RectTransform* fillRect = bar ? bar->GetFillRect() : nullptr;
    if (!fillRect)
    {
        Log::Error("Can't set the color because fillRect is null");
        return;
    }
    fillImage = fillRect->GetComponent<UIImage>();
    if (!fillImage)
    {
        Log::Error("Can't set the color because can't find Image");
        return;
    }
    fillImage->SetColor(BarColor);
}

void StatBar::FindBlinking()
{
    // An animator assigned in the scene wins; the search among the children is only for when there
    // is none.
    if (!BlinkingAnimator)
        BlinkingAnimator = GetComponentInChildren<Animator>();
    if (!BlinkingAnimator)
    {
        Log::Error("Can't find blinkingAnimator");
        return;
    }
    blinkingImage = BlinkingAnimator->GetComponent<UIImage>();
    if (!blinkingImage)
        Log::Error("Can't find blinkingImage");
}

void StatBar::OnEnable()
{
    if (!delayedBlink || !blinkingImage)
        return;
    // Cleared before the call, because Blink sets it again if the bar still counts as inactive.
    delayedBlink = false;
    // With DoSetColor on, the delayed blink already put its colour into the image, so a red one
    // stays red.
    Blink(blinkingImage->GetColor());
}

void StatBar::UpdateDisplayValue()
{
    // A stat of 150 out of 100 still fills 1. At 30 of 60 with fillAmountPercent 0.5, the slider
    // gets 0.5 * 0.5 = 0.25.
    dx = std::clamp(current / max, 0.0f, 1.0f);
    if (Slider* bar = GetSlider())
        bar->SetValue(dx * fillAmountPercent);
}

void StatBar::OnChanged(float)
{
    if (DoBlink)
        Blink(BarColor);
}

void StatBar::Blink(Color color)
{
    Animator* animator = BlinkingAnimator.Get();
    UIImage* image = blinkingImage.Get();
    if (!animator || !image)
        return;
    if (DoSetColor)
        image->SetColor(Color(color.r, color.g, color.b, 0.0f)); // the blink raises the alpha
    if (IsActiveAndEnabled())
        animator->SetTrigger("Blink");
    else
        delayedBlink = true;
}
