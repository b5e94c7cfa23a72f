#pragma once

#include "engine/core/Event.h"
#include "engine/ui/DocumentListener.h"
#include "engine/ui/Selectable.h"

#include <vector>

// A pressable widget: a release over the button that took the press clicks it, once, when it is
// interactable. Listeners come from documents (onClickListeners) and from code (Clicked), documents'
// first. Documents may also listen to the press and its release (a held fire button, a pedal): those
// come whether or not the release is over the button.
class Button : public Selectable, public PointerClickHandler
{
public:
    Event<> Clicked;
    std::vector<DocumentListener> onClickListeners;
    std::vector<DocumentListener> onPointerDownListeners;
    std::vector<DocumentListener> onPointerUpListeners;

    void Reflect(FieldVisitor& visitor) override;

    // Calls every listener now, whatever the state: a key or a tutorial standing in for a tap.
    void Click();

    void OnPointerClick(PointerEventData& data) override;
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;

protected:
    // A button switched off while held (its panel closed under the finger) is released, so nothing it
    // held down stays held.
    void OnDisable() override;
};
