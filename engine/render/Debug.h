#pragma once

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

// Lines for finding one's way while developing: drawn over the world by every camera for `seconds` of
// real time (0: this frame only), in development builds only. They cost nothing to gameplay; headless
// they are kept and handed to the null renderer like any line, and nothing is drawn.
//
//   Debug::DrawRay(muzzle, aim * 50.0f, Color::Red, 0.5f);
class Debug
{
public:
    static void DrawLine(const Vector3& start, const Vector3& end, const Color& color = Color::White,
                         float seconds = 0.0f);
    static void DrawRay(const Vector3& start, const Vector3& direction, const Color& color = Color::White,
                        float seconds = 0.0f);
    // Three great circles, one about each axis.
    static void DrawSphere(const Vector3& centre, float radius, const Color& color = Color::White,
                           float seconds = 0.0f);
    // The twelve edges of a box of the given size about centre in an object's own frame.
    static void DrawBox(const Matrix4x4& objectToWorld, const Vector3& centre, const Vector3& size,
                        const Color& color = Color::White, float seconds = 0.0f);
    // A level rectangle (x by z) at centre: a zone on the ground.
    static void DrawFlatBox(const Vector3& centre, float sizeX, float sizeZ, const Color& color = Color::White,
                            float seconds = 0.0f);
};
