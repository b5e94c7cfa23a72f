/*
 * Turns a route into a flat strip mesh with two vertices per point and two triangles per step.
 * SetPositions drives it: it stores the route, has GetVertices and GetTriangles refill the two
 * kept buffers from it, and hands them to the mesh that OnStart made. Inner points take their
 * offset direction from GetDirOfOffset and its sign from IsRightTurn, so that the even vertices
 * stay on one side and the strip does not twist.
 */
#include "game/ui/AdvancedGPSRenderer.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <memory>

static const bool advancedGpsRendererType = ComponentTypes::Register<AdvancedGPSRenderer>("AdvancedGPSRenderer");

// The horizontal perpendicular of the step from a to b.
static Vector3 Perpendicular(const Vector3& a, const Vector3& b)
{
    // The part along b - a cancels out, which leaves twice the cross product with the up axis, so
    // a slope in y has no effect. A step of (0, 0, 10) gives (-20, 0, 0), normalized to (-1, 0,
    // 0).
    return Vector3::Cross(b - a, (b + Vector3(0, 2, 0)) - a).Normalized();
}

static Vector3 Flat(const Vector3& v) { return Vector3(v.x, 0.0f, v.z); }

void AdvancedGPSRenderer::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("Width", Width);
    visitor.Field("Y", Y);
    visitor.Field("Color", color);
}

void AdvancedGPSRenderer::OnStart()
{
    GameObject& object = GetGameObject();
    meshRenderer = object.GetComponent<MeshRenderer>();
    if (meshRenderer && meshRenderer->GetSharedMaterial())
        meshRenderer->GetMaterial()->SetColor(color);
    MeshFilter* filter = object.GetComponent<MeshFilter>();
    if (!filter)
        filter = &object.AddComponent<MeshFilter>();
    filter->SetMesh(std::make_unique<Mesh>("GPS route"));
    // The filter takes ownership through the unique_ptr; this plain pointer must not outlive the
    // filter's mesh.
    mesh = &filter->GetMesh();
    // The vertices are world positions.
    object.GetTransform().SetPosition(Vector3::Zero);
    object.GetTransform().SetRotation(Quaternion::Identity);
    verticesArray.assign(2 * DefaultPathLenght, nullVector);
    trianglesArray.assign(6 * (DefaultPathLenght - 1), 0);
}

void AdvancedGPSRenderer::SetPositions(const std::optional<std::vector<Vector3>>& route)
{
    if (!route)
    {
        // Only the drawing stops. The mesh keeps its last shape, and the next route of two or more
        // points switches the renderer on again.
        if (meshRenderer)
            meshRenderer->SetEnabled(false);
        return;
    }
    if (route->size() < 2)
    {
        Log::Error("Less than two positions");
        return;
    }
    if (!mesh)
        OnStart();
    if (meshRenderer)
        meshRenderer->SetEnabled(true);
    positions = *route;
    // Counted in route points, two vertices each, and oldVertexCount holds the same unit. It
    // starts at 0, so the first route takes the growing branch.
    const int count = static_cast<int>(positions.size());
    // Never a triangle naming a vertex the mesh does not have yet.
    if (count > oldVertexCount)
    {
        mesh->SetVertices(GetVertices());
        mesh->SetTriangles(GetTriangles());
    }
    else
    {
        mesh->SetTriangles(GetTriangles());
        mesh->SetVertices(GetVertices());
    }
    mesh->RecalculateBounds();
    mesh->SetUV(std::vector<Vector2>(verticesArray.size(), Vector2(0, 0)));
    mesh->RecalculateNormals();
    oldVertexCount = count;
}

const std::vector<Vector3>& AdvancedGPSRenderer::GetVertices()
{
    const int n = static_cast<int>(positions.size());
    // 61 points need 122 vertices, more than the initial 120, so the buffer grows to 142, with
    // room for 10 more points.
    if (static_cast<int>(verticesArray.size()) < 2 * n)
        verticesArray.resize(2 * n + 20);
    const float w = Width / 2.0f;
    const std::vector<Vector3>& p = positions;
    auto place = [&](int index, const Vector3& at) { verticesArray[index] = Vector3(at.x, Y, at.z); };
    for (int i = 0; i < n; ++i)
    {
        if (i == 0)
        {
            Vector3 o = Perpendicular(p[0], p[1]) * w;
            place(0, p[0] + o);
            place(1, p[0] - o);
        }
        else if (i == n - 1)
        {
            // Taken backward, from the last point to the one before, so it points to the opposite
            // side and the signs are swapped against the first pair. For (0, 0, 0) to (0, 0, 10)
            // at width 10, vertices 0 and 2 both land at x = -5.
            Vector3 o = Perpendicular(p[n - 1], p[n - 2]) * w;
            place(2 * i, p[i] - o);
            place(2 * i + 1, p[i] + o);
        }
        else
        {
            Vector3 bisector = GetDirOfOffset(p[i - 1], p[i], p[i + 1]);
            Vector3 o = bisector * w;
            // The even vertices stay on the side of the previous step's perpendicular.
            float side = IsRightTurn(bisector, p[i - 1], p[i]) || (i == 1 && p[0] == p[1]) ? -1.0f : 1.0f;
            place(2 * i, p[i] - o * side);
            place(2 * i + 1, p[i] + o * side);
        }
    }
    for (size_t i = 2 * static_cast<size_t>(n); i < verticesArray.size(); ++i)
        verticesArray[i] = nullVector;
    return verticesArray;
}

const std::vector<int>& AdvancedGPSRenderer::GetTriangles()
{
    const int n = static_cast<int>(positions.size());
    // Six indices per step: 61 points need 360, more than the initial 354, so the buffer grows to
    // 414.
    if (static_cast<int>(trianglesArray.size()) < 6 * n - 6)
        trianglesArray.resize(6 * n + 48);
    for (int k = 0; k + 1 < n; ++k)
    {
        int c = 2 * k;
        int* t = &trianglesArray[6 * k];
        // The two triangles share the diagonal from c to c + 3 and wind the same way, so both face
        // the same side. Step 1 gives 5, 3, 2 and 5, 2, 4.
        t[0] = c + 3;
        t[1] = c + 1;
        t[2] = c;
        t[3] = c + 3;
        t[4] = c;
        t[5] = c + 2;
    }
    // A triangle of three zeros has no area. This also wipes the indices that a longer route left
    // behind.
    for (size_t i = 6 * static_cast<size_t>(n) - 6; i < trianglesArray.size(); ++i)
        trianglesArray[i] = 0;
    return trianglesArray;
}

Vector3 AdvancedGPSRenderer::GetDirOfOffset(const Vector3& first, const Vector3& second, const Vector3& third)
{
    // Two coinciding points give no direction, so the other step's perpendicular stands in for the
    // bisector.
    if (first == second)
        return Perpendicular(second, third);
    if (second == third)
        return Perpendicular(first, second);
    Vector3 a = Flat(first);
    Vector3 b = Flat(second);
    Vector3 c = Flat(third);
    // Both unit vectors point at the corner, so their sum points to the outside of the bend. On a
    // straight run they cancel out, and the perpendicular is used instead.
    Vector3 sum = (b - a).Normalized() + (b - c).Normalized();
    if (sum == Vector3::Zero)
        return Perpendicular(a, b);
    return sum.Normalized();
}

Vector3 AdvancedGPSRenderer::GetDirOfOffset(const Vector3& first, const Vector3& second)
{
    return Perpendicular(first, second);
}

bool AdvancedGPSRenderer::IsRightTurn(const Vector3& dirOfBisec, const Vector3& first, const Vector3& second)
{
    // Tells whether the bisector lies on the side of the step's perpendicular. That holds for a
    // right turn, but also for a straight run, where the bisector is that perpendicular and the
    // dot product is 1.
    return Vector3::Dot(Perpendicular(first, second), dirOfBisec) > 0.0f;
}
