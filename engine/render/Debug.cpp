/*
 * Turns simple shapes into coloured line batches and passes them to the run's DebugLines, which
 * keeps them for the given time. Shapes made of separate pieces start from Segments and grow
 * through Segment, while the flat box is one connected strip. All of them end in Add, which drops
 * the batch outside development builds or when there is no current run.
 */
#include "engine/render/Debug.h"

#include "engine/math/Mathf.h"
#include "engine/platform/Application.h"
#include "engine/render/DebugLines.h"

namespace
{
constexpr int CircleSegments = 24;

void Add(LineBatch line, float seconds)
{
    if (!Application::IsDevelopmentBuild())
        return;
    Runtime* runtime = Runtime::TryCurrent();
    if (!runtime)
        return;
    runtime->GetService<DebugLines>().Add(std::move(line), seconds);
}

LineBatch Segments()
{
    LineBatch line;
    line.strip = false; // every two vertices one segment
    return line;
}

void Segment(LineBatch& line, const Vector3& a, const Vector3& b, const Color& color)
{
    line.vertices.push_back({a, color});
    line.vertices.push_back({b, color});
}
} // namespace

void Debug::DrawLine(const Vector3& start, const Vector3& end, const Color& color, float seconds)
{
    LineBatch line = Segments();
    Segment(line, start, end, color);
    Add(std::move(line), seconds);
}

void Debug::DrawRay(const Vector3& start, const Vector3& direction, const Color& color, float seconds)
{
    // The direction's length is the length drawn: from the origin, (0, 0, 50) ends 50 m ahead.
    DrawLine(start, start + direction, color, seconds);
}

void Debug::DrawSphere(const Vector3& centre, float radius, const Color& color, float seconds)
{
    LineBatch line = Segments();
    for (int axis = 0; axis < 3; ++axis)
        for (int i = 0; i < CircleSegments; ++i)
        {
            // With 24 segments a step is 15 degrees. Step 24 is a full turn, so the last segment
            // closes the circle. For axis 1, step 6 is 90 degrees: u is 0 and v the radius, which
            // puts the point at centre + (0, 0, radius).
            auto point = [&](int step) {
                const float angle = Mathf::PI * 2.0f * static_cast<float>(step) / CircleSegments;
                const float u = Mathf::Cos(angle) * radius;
                const float v = Mathf::Sin(angle) * radius;
                // The circle lies in the plane of the two axes other than `axis`.
                Vector3 offset = axis == 0 ? Vector3(0, u, v) : axis == 1 ? Vector3(u, 0, v) : Vector3(u, v, 0);
                return centre + offset;
            };
            Segment(line, point(i), point(i + 1), color);
        }
    Add(std::move(line), seconds);
}

void Debug::DrawBox(const Matrix4x4& objectToWorld, const Vector3& centre, const Vector3& size, const Color& color,
                    float seconds)
{
    const Vector3 half = size * 0.5f;
    // Bits 1, 2 and 4 choose the positive half on x, y and z, so corner 5 is +x, -y, +z. The
    // offset is applied before the matrix, so the box turns and scales with its object.
    auto corner = [&](int bits) {
        const Vector3 local(centre.x + (bits & 1 ? half.x : -half.x), centre.y + (bits & 2 ? half.y : -half.y),
                            centre.z + (bits & 4 ? half.z : -half.z));
        return objectToWorld.MultiplyPoint3x4(local);
    };
    // Edges are added only from the corner whose bit is clear, so the 24 pairs of corner and axis
    // shrink to 12 and no edge is doubled: corner 1 gives 1-3 and 1-5, while 0-1 came from corner
    // 0.
    LineBatch line = Segments();
    // Corners are numbered by which half they lie in on x, y and z; an edge joins two that differ in one.
    for (int a = 0; a < 8; ++a)
        for (int bit = 1; bit < 8; bit <<= 1)
            if (!(a & bit))
                Segment(line, corner(a), corner(a | bit), color);
    Add(std::move(line), seconds);
}

void Debug::DrawFlatBox(const Vector3& centre, float sizeX, float sizeZ, const Color& color, float seconds)
{
    const float x = sizeX * 0.5f;
    const float z = sizeZ * 0.5f;
    LineBatch line;
    // A strip joins each vertex to the next, so the first corner is repeated at the end to close
    // the rectangle: five points, four sides.
    line.strip = true;
    for (const Vector3& offset : {Vector3(-x, 0, -z), Vector3(-x, 0, z), Vector3(x, 0, z), Vector3(x, 0, -z),
                                  Vector3(-x, 0, -z)})
        line.vertices.push_back({centre + offset, color});
    Add(std::move(line), seconds);
}
