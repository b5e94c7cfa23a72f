/*
 * Exposes a panel's kind as a field and finds its animator on demand, searching again whenever the
 * stored reference is empty.
 */
#include "game/controls/ControlPanel.h"

#include "engine/animation/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"

void ControlPanel::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("ControlsType", controlsType);
}

Animator* ControlPanel::GetPanelAnimator()
{
    if (!panelAnimator.Get())
        panelAnimator = GetComponent<Animator>();
    return panelAnimator.Get();
}
