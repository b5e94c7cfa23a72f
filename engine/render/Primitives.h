#pragma once

#include "engine/render/PrimitiveMesh.h"

class GameObject;
class Scene;

// A ready-made shape: an object with the built-in mesh, a renderer with the default material and,
// when asked, the collider that matches it (box, sphere, upright capsule, and a mesh collider of its
// own triangles for the cylinder, the plane and the quad).
class Primitives
{
public:
    static GameObject& Create(Scene& scene, PrimitiveType type, bool withCollider = true);
};
