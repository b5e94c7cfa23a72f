#pragma once

#include "engine/core/GameObject.h"

class Transform;

// Small conveniences on objects, layers and components.
class ExtensionMethods
{
public:
    // Destroys every child of the transform. While the game runs each child is first detached, so
    // the parent reads empty at once although the destruction waits for the end of the frame; in
    // tools (not playing) the children go at once.
    static void DestroyChildrens(Transform& transform);

    // Whether the layer's bit is set in the mask. Layers wrap modulo 32 into 0..31, so 33 reads bit 1
    // and -1 reads bit 31 (a negative shift would be undefined).
    static bool LayerInMask(int mask, int layer);

    // The object's component of kind T; null for no object or none of that kind.
    template <typename T> static T* MyGetComponent(const GameObject* object)
    {
        return object ? object->GetComponent<T>() : nullptr;
    }
};
