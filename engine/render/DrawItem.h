#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"

#include <cstdint>

class Material;
class Mesh;

// One mesh with one material somewhere in the world: what a renderer hands the frame.
struct DrawItem
{
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    Matrix4x4 model;    // object to world
    Bounds worldBounds; // for culling; the mesh's bounds carried through model
    Color tint{1.0f, 1.0f, 1.0f, 1.0f};
    int layer = 0;
    bool castsShadows = true;
};
