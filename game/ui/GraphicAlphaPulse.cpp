/*
 * Turns a state's normalized time into alpha on the Graphic beside the Animator. Entering and
 * leaving both force alpha to 0, so a state cut short leaves nothing half visible.
 */
#include "game/ui/GraphicAlphaPulse.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>

static const bool graphicAlphaPulseType =
    (StateMachineBehaviour::Register<GraphicAlphaPulse>("GraphicAlphaPulse"), true);

void GraphicAlphaPulse::OnStateEnter(Animator& animator, const AnimatorStateInfo&, int)
{
    SetAlpha(animator, 0.0f);
}

void GraphicAlphaPulse::OnStateUpdate(Animator& animator, const AnimatorStateInfo& stateInfo, int)
{
    // Held to 0..1, so a state running past its end stays at alpha 0 instead of pulsing again. At
    // 0.25 the next line gives 1 - |0.5 - 1| = 0.5.
    float progress = std::clamp(stateInfo.normalizedTime, 0.0f, 1.0f);
    SetAlpha(animator, 1.0f - std::abs(2.0f * progress - 1.0f));
}

void GraphicAlphaPulse::OnStateExit(Animator& animator, const AnimatorStateInfo&, int)
{
    SetAlpha(animator, 0.0f);
}

void GraphicAlphaPulse::SetAlpha(Animator& animator, float alpha)
{
    if (Graphic* graphic = animator.GetComponent<Graphic>())
    {
        Color color = graphic->GetColor();
        color.a = alpha;
        graphic->SetColor(color);
    }
}
