#pragma once

#include "engine/core/Component.h"

class GameObject;

// Fades and locks a whole subtree: its alpha multiplies every graphic below it, and with
// interactable off no button, toggle or slider below it reacts. With blocksRaycasts off the subtree
// is invisible to pointers, which then reach whatever lies beneath.
class CanvasGroup final : public Component
{
public:
    void Reflect(FieldVisitor& visitor) override;

    float GetAlpha() const { return alpha; }
    void SetAlpha(float value); // clamped to 0..1
    bool IsInteractable() const { return interactable; }
    void SetInteractable(bool value) { interactable = value; }
    bool IsBlockingRaycasts() const { return blocksRaycasts; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts = value; }

    // Over every enabled group at or above the object.
    static float AlphaAt(const GameObject& object);
    static bool AllowsInteraction(const GameObject& object);

private:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};
