#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UIDrawList.h"

class Material;
class RectTransform;

// What a graphic needs from the walk that draws it.
struct UIDrawContext
{
    float screenHeight = 0.0f; // to turn bottom-left pixels into the draw list's top-left ones
    UIScreenRect clip;         // the masks above it, in draw-list pixels
    float groupAlpha = 1.0f;   // the canvas groups above it
};

// The base of everything a canvas draws: a colour, whether pointers hit it, an optional material
// (null: the default UI material) and a cross-fade of its rendered alpha. The rendered alpha is kept
// apart from the colour's alpha, as a fade leaves the colour alone; the two multiply when drawn.
class Graphic : public Component
{
public:
    void Reflect(FieldVisitor& visitor) override;

    Color GetColor() const { return color; }
    void SetColor(Color value) { color = value; }
    bool IsRaycastTarget() const { return raycastTarget; }
    void SetRaycastTarget(bool value) { raycastTarget = value; }
    // A second colour the widgets own (a button's state tint), multiplied in when drawn, so a tint
    // never overwrites the colour a document or the game gave the graphic.
    Color GetTint() const { return tint; }
    void SetTint(Color value) { tint = value; }
    Material* GetMaterial() const { return material; }
    void SetMaterial(Material* value) { material = value; }
    RectTransform& GetRectTransform() const;

    // Fades the rendered alpha from where it is now to alpha over duration seconds of game time
    // (unscaled with ignoreTimeScale); a duration of 0 or less sets it at once.
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale = false);
    float GetRenderedAlpha() const { return renderedAlpha; }
    void SetRenderedAlpha(float alpha); // stops any fade

    // Called by the UI system once a frame for every graphic it draws.
    void AdvanceFade(float deltaTime, float unscaledDeltaTime);
    virtual void Emit(UIDrawList& list, const UIDrawContext& context) = 0;

protected:
    Color DrawnColor(const UIDrawContext& context) const;
    // Local points of this element (around its pivot) to draw-list pixels.
    Vector2 ToDrawList(Vector2 local, const UIDrawContext& context) const;

private:
    Color color = Color::White;
    Color tint = Color::White;
    bool raycastTarget = true;
    Material* material = nullptr;
    float renderedAlpha = 1.0f;
    float fadeFrom = 1.0f;
    float fadeTo = 1.0f;
    float fadeDuration = 0.0f;
    float fadeElapsed = 0.0f;
    bool fading = false;
    bool fadeUnscaled = false;
};
