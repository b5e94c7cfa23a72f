/*
 * Walks from an object up to the root and combines the canvas groups met on the way, those on the
 * object itself included. Alphas multiply, while a single enabled group with interactable off is
 * enough to refuse interaction. Nothing is cached, so a changed or moved group counts from the
 * next call.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"

static const bool canvasGroupType = ComponentTypes::Register<CanvasGroup>("CanvasGroup");

void CanvasGroup::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("alpha", alpha);
    visitor.Field("interactable", interactable);
    visitor.Field("blocksRaycasts", blocksRaycasts);
}

void CanvasGroup::SetAlpha(float value)
{
    alpha = Mathf::Clamp01(value);
}

float CanvasGroup::AlphaAt(const GameObject& object)
{
    float alpha = 1.0f;
    for (const Transform* at = &object.GetTransform(); at; at = at->GetParent())
        at->GetGameObject().ForEachComponent<CanvasGroup>([&alpha](CanvasGroup& group) {
            // A disabled group counts as absent: two groups of 0.5 give 0.25, and disabling one
            // gives 0.5.
            if (group.IsEnabled())
                alpha *= group.alpha;
        });
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object)
{
    bool allowed = true;
    for (const Transform* at = &object.GetTransform(); at && allowed; at = at->GetParent())
        at->GetGameObject().ForEachComponent<CanvasGroup>([&allowed](CanvasGroup& group) {
            allowed = allowed && !(group.IsEnabled() && !group.interactable);
        });
    return allowed;
}
