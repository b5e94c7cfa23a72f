/*
 * Empties a transform of its children and tests a layer's bit in a mask.
 */
#include "game/core/ExtensionMethods.h"

#include "engine/core/Transform.h"
#include "engine/platform/Application.h"

#include <cstdint>

constexpr int LayerCount = 32;

void ExtensionMethods::DestroyChildrens(Transform& transform)
{
    while (transform.GetChildCount() > 0)
    {
        GameObject& child = transform.GetChild(transform.GetChildCount() - 1).GetGameObject();
        if (Application::IsPlaying())
        {
            // The loop ends only when the child count reaches 0; left attached, a child would
            // still be counted until the end of the frame.
            child.GetTransform().SetParent(nullptr);
            Object::Destroy(child);
        }
        else
            Object::DestroyImmediate(child);
    }
}

bool ExtensionMethods::LayerInMask(int mask, int layer)
{
    // The first remainder lies in -31..31, and adding 32 lifts it above zero: -1 becomes 31, while
    // 33 becomes 1, then 33, then 1 again.
    int bit = ((layer % LayerCount) + LayerCount) % LayerCount;
    return (static_cast<std::uint32_t>(mask) & (1u << bit)) != 0;
}
