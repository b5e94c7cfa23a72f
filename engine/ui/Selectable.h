#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/PointerHandlers.h"

class Texture;
class UIImage;
struct Sprite;

enum class SelectionState
{
    Normal,
    Highlighted, // a pointer is over it
    Pressed,     // pressed and the pointer still over it
    Disabled,
};

enum class SelectableTransition
{
    None,
    ColorTint,  // the target graphic's tint takes the state's colour
    SpriteSwap, // the target image shows the state's picture (its own one when the state has none)
};

// The base of the widgets a pointer works: interactable (its own flag and every canvas group above
// it), a visual state, and the way the state shows on a target graphic. A widget that is not
// interactable still takes pointers (a display-only bar blocks what lies beneath) but reacts to none.
class Selectable : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler,
                   public LayoutController
{
public:
    void Reflect(FieldVisitor& visitor) override;

    bool IsInteractable() const;
    void SetInteractable(bool value);
    SelectionState GetState() const;

    Graphic* GetTargetGraphic() const { return targetGraphic.Get(); }
    void SetTargetGraphic(Graphic* graphic) { targetGraphic = graphic; }
    SelectableTransition GetTransition() const { return transition; }
    void SetTransition(SelectableTransition value) { transition = value; }
    void SetStateColors(Color normal, Color highlighted, Color pressed, Color disabled);
    // SpriteSwap pictures; null keeps the image's own.
    void SetStateTextures(const Texture* highlighted, const Texture* pressed, const Texture* disabled);

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    void ApplyLayout() override; // refreshes the visual state (a canvas group may have changed)

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool IsPressed() const { return pointerDown; }

private:
    void ShowState();

    Ref<Graphic> targetGraphic;
    SelectableTransition transition = SelectableTransition::ColorTint;
    Color normalColor = Color::White;
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    const Texture* highlightedTexture = nullptr;
    const Texture* pressedTexture = nullptr;
    const Texture* disabledTexture = nullptr;
    // The image's own picture, remembered while swapped.
    const Texture* normalTexture = nullptr;
    Rect normalUvRect{0.0f, 0.0f, 1.0f, 1.0f};
    const Sprite* normalSprite = nullptr;
    bool swapped = false;
    bool interactable = true;
    bool pointerDown = false;
    bool pointerInside = false;
};
