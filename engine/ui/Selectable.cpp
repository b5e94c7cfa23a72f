/*
 * Works out one of four visual states from the interactable flag and the pointer's whereabouts,
 * and shows it on a target graphic. The pointer handlers and the setters defined here change a
 * field and then call ShowState, which asks GetState for the state and applies it as a tint or a
 * swapped picture. The state is computed afresh on each call and not stored, so ApplyLayout can
 * pick up a change in a canvas group above.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIImage.h"

// The state textures are not visited, so they come only from SetStateTextures; a document gets its
// swap pictures through the states linked to the image's sprite.
void Selectable::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("interactable", interactable);
    visitor.Field("targetGraphic", targetGraphic);
    visitor.Field("transition", transition);
    visitor.Field("normalColor", normalColor);
    visitor.Field("highlightedColor", highlightedColor);
    visitor.Field("pressedColor", pressedColor);
    visitor.Field("disabledColor", disabledColor);
}

bool Selectable::IsInteractable() const
{
    return interactable && CanvasGroup::AllowsInteraction(GetGameObject());
}

void Selectable::SetInteractable(bool value)
{
    interactable = value;
    ShowState();
}

// The order of the tests is the priority: Disabled wins over both pointer flags. A press whose
// pointer has slid off falls through to Normal and turns Pressed again if the pointer returns
// before the release.
SelectionState Selectable::GetState() const
{
    if (!IsInteractable())
        return SelectionState::Disabled;
    if (pointerDown && pointerInside)
        return SelectionState::Pressed;
    if (pointerInside)
        return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::SetStateColors(Color normal, Color highlighted, Color pressed, Color disabled)
{
    normalColor = normal;
    highlightedColor = highlighted;
    pressedColor = pressed;
    disabledColor = disabled;
    ShowState();
}

void Selectable::SetStateTextures(const Texture* highlighted, const Texture* pressed, const Texture* disabled)
{
    highlightedTexture = highlighted;
    pressedTexture = pressed;
    disabledTexture = disabled;
    ShowState();
}

void Selectable::OnPointerDown(PointerEventData&)
{
    pointerDown = true;
    ShowState();
}

void Selectable::OnPointerUp(PointerEventData&)
{
    pointerDown = false;
    ShowState();
}

void Selectable::OnPointerEnter(PointerEventData&)
{
    pointerInside = true;
    ShowState();
}

void Selectable::OnPointerExit(PointerEventData&)
{
    pointerInside = false;
    ShowState();
}

void Selectable::ApplyLayout()
{
    ShowState();
}

void Selectable::OnEnable()
{
    // A target set earlier is kept; only an empty one falls back to the graphic on the same
    // object.
    if (!targetGraphic.Get())
        targetGraphic = GetGameObject().GetComponent<Graphic>();
    ShowState();
}

// Forgets the pointer, so a widget switched off in the middle of a press does not come back
// pressed or highlighted.
void Selectable::OnDisable()
{
    pointerDown = false;
    pointerInside = false;
    ShowState();
}

void Selectable::ShowState()
{
    Graphic* graphic = targetGraphic.Get();
    if (!graphic)
        return;
    SelectionState state = GetState();
    if (transition == SelectableTransition::ColorTint)
    {
        // The state is the index, so this array and the two tables below must follow the order of
        // SelectionState's values.
        const Color colors[] = {normalColor, highlightedColor, pressedColor, disabledColor};
        graphic->SetTint(colors[static_cast<int>(state)]);
        return;
    }
    auto* image = dynamic_cast<UIImage*>(graphic);
    if (transition != SelectableTransition::SpriteSwap || !image)
        return;
    // The image's own picture is read only while no state picture shows. Reading it during a swap,
    // say from Highlighted to Pressed, would record the highlighted picture as the normal one.
    if (!swapped)
    {
        normalTexture = image->GetTexture();
        normalUvRect = image->GetUvRect();
        normalSprite = image->GetSprite();
    }
    // Pictures given by code come first, then the states the normal sprite's atlas links to it.
    int index = static_cast<int>(state);
    const Texture* stateTextures[] = {nullptr, highlightedTexture, pressedTexture, disabledTexture};
    const Sprite* stateSprites[] = {nullptr, normalSprite ? normalSprite->highlighted : nullptr,
                                    normalSprite ? normalSprite->pressed : nullptr,
                                    normalSprite ? normalSprite->disabled : nullptr};
    // A texture given by code is shown with the uv rect of the image's own picture. When the state
    // has no picture, the image is touched only if a swap has to be undone.
    if (const Texture* wanted = stateTextures[index])
        image->SetTexture(wanted, normalUvRect);
    else if (const Sprite* wantedSprite = stateSprites[index])
        image->SetSprite(wantedSprite);
    else if (swapped && normalSprite)
        image->SetSprite(normalSprite);
    else if (swapped)
        image->SetTexture(normalTexture, normalUvRect);
    // Normal is null in both tables, so returning to it clears the flag, as does a state without a
    // picture.
    swapped = stateTextures[index] || stateSprites[index];
}
