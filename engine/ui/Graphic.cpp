/*
 * Keeps the colour and fade state shared by what a canvas draws. CrossFadeAlpha records a fade,
 * AdvanceFade moves the rendered alpha along it, and DrawnColor multiplies the result into the
 * colour at drawing time.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

void Graphic::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("color", color);
    visitor.Field("raycastTarget", raycastTarget);
}

RectTransform& Graphic::GetRectTransform() const
{
    // The first use may add the missing RectTransform, so this const call can change the object.
    RectTransform* rect = GetGameObject().GetComponent<RectTransform>();
    return rect ? *rect : GetGameObject().AddComponent<RectTransform>();
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale)
{
    // A duration that passes this test is above 0, which AdvanceFade needs for its division; NaN
    // fails it and jumps too.
    if (!(duration > 0.0f))
    {
        SetRenderedAlpha(alpha);
        return;
    }
    fadeFrom = renderedAlpha;
    fadeTo = alpha;
    fadeDuration = duration;
    fadeElapsed = 0.0f;
    fadeUnscaled = ignoreTimeScale;
    fading = true;
}

void Graphic::SetRenderedAlpha(float alpha)
{
    renderedAlpha = alpha;
    fading = false;
}

void Graphic::AdvanceFade(float deltaTime, float unscaledDeltaTime)
{
    if (!fading)
        return;
    fadeElapsed += fadeUnscaled ? unscaledDeltaTime : deltaTime;
    float progress = Mathf::Clamp01(fadeElapsed / fadeDuration);
    renderedAlpha = Mathf::Lerp(fadeFrom, fadeTo, progress);
    if (progress >= 1.0f)
        fading = false;
}

Color Graphic::DrawnColor(const UIDrawContext& context) const
{
    Color drawn = color * tint;
    // A colour alpha of 0.8, half faded under a group of 0.5, is drawn at 0.2.
    return drawn.WithAlpha(drawn.a * renderedAlpha * context.groupAlpha);
}

Vector2 Graphic::ToDrawList(Vector2 local, const UIDrawContext& context) const
{
    Vector3 screen = GetTransform().TransformPoint({local.x, local.y, 0.0f});
    return {screen.x, context.screenHeight - screen.y};
}
