#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

#include <vector>

class Material;

struct LineVertex
{
    Vector3 position; // world space
    Color color;
    float along = 0.0f; // 0 at the line's start, 1 at its end: what "_Progress" reveals
};

// World-space lines: a strip joins every vertex to the next, otherwise each pair is one segment.
struct LineBatch
{
    std::vector<LineVertex> vertices;
    bool strip = true;
    const Material* material = nullptr; // null: plain vertex colours, fully revealed
    int layer = 0;
};
