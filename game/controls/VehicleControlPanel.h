#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/controls/ControlPanel.h"

// A vehicle's panel with a get-out button that appears only once the get-in animation is over, so the
// player cannot leave half-way in. Closing the panel (or switching its object off) cancels the reveal.
class VehicleControlPanel : public ControlPanel
{
public:
    void Reflect(FieldVisitor& visitor) override;
    void ListMethods(MethodList& methods) override;

    void DefferedGetOutButtonActivate(); // shows the get-out button

    Ref<GameObject> GetOutButton;

protected:
    void RevealGetOutButtonAfter(float seconds);
    void HideGetOutButton();
};
