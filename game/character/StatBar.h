#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIImage.h"
#include "game/character/CharacterStatDisplay.h"

// A stat as a HUD bar: a slider that only displays (nothing reacts to a touch), its fill coloured,
// and a blink over it on every change. A blink asked for while the bar is hidden plays once when it
// shows again.
class StatBar : public CharacterStatDisplay
{
public:
    void Reflect(FieldVisitor& visitor) override;

    void UpdateDisplayValue() override;
    void OnChanged(float amount) override;

    void Blink(Color color);
    void BlinkRed() { Blink(Color::Red); }
    void BlinkGreen() { Blink(Color::Green); }
    // The slider on the bar's object; without one the bar logs it and switches itself off.
    Slider* GetSlider();

    bool DoSetColor = false;
    Color BarColor = Color::White;
    float fillAmountPercent = 1.0f; // share of the slider a full stat fills
    bool DoBlink = true;
    Ref<Animator> BlinkingAnimator;

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    void ColorFill();
    void FindBlinking();

    Ref<UIImage> fillImage;
    Ref<Slider> slider;
    bool sliderLookedUp = false;
    Ref<UIImage> blinkingImage;
    bool delayedBlink = false;
    float dx = 0.0f; // the last fill fraction
};
