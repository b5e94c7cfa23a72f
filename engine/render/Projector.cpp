/*
 * Lays a coloured square on whatever surface the object's forward ray meets. Collect calls Place
 * each time, which casts the ray and rebuilds the footprint mesh in world space, and passes the
 * mesh on when something was hit. GetBounds reads that same footprint, so its answer is as fresh
 * as the latest Collect.
 */
#include "engine/render/Projector.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/MaterialCache.h"
#include "engine/render/RenderCollector.h"

#include <cmath>

static const bool projectorType = ComponentTypes::Register<Projector>("Projector");

namespace
{
constexpr float MaxFieldOfView = 179.0f;
// Lifted off the surface so the mark never fights it for depth.
constexpr float SurfaceLift = 0.02f;
} // namespace

void Projector::SetFieldOfView(float degrees)
{
    // Written as a negated range test so that NaN, which fails both comparisons, lands here too.
    // The replacement is 1 for 0 or -5, 179 for 200, and 30 for NaN.
    if (!(degrees > 0.0f && degrees <= MaxFieldOfView))
    {
        const float used = Mathf::Clamp(std::isnan(degrees) ? 30.0f : degrees, 1.0f, MaxFieldOfView);
        Log::Error("Projector on '", GetName(), "': field of view ", degrees, " degrees is not an opening; using ",
                   used);
        degrees = used;
    }
    fieldOfView = degrees;
}

void Projector::OnEnable()
{
    Renderer::OnEnable();
    // A material already set is kept; the default fills in just where there is none.
    if (!GetSharedMaterial())
        SetSharedMaterial(&MaterialCache::Get("Unlit/Transparent", Color::White));
}

bool Projector::Place()
{
    const Transform& transform = GetTransform();
    RaycastHit hit;
    if (!Physics::Raycast(transform.GetPosition(), transform.GetForward(), hit, farClipPlane,
                          Physics::DefaultRaycastLayers, false))
    {
        footprint.Clear();
        return false;
    }
    // Half the square's side: a 90 degree opening 10 m away gives 10 * tan(45) = 10, a mark 20 m
    // wide.
    const float half = hit.distance * Mathf::Tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    const Vector3 normal = hit.normal.Normalized();
    // Two directions across the surface, one of them following the projector's own up where it can.
    Vector3 across = Vector3::Cross(normal, transform.GetUp());
    // With up parallel to the normal the cross product vanishes and has no direction to normalise.
    // Right is perpendicular to up, so it still gives one.
    if (across.SqrMagnitude() < 1e-6f)
        across = Vector3::Cross(normal, transform.GetRight());
    across = across.Normalized() * half;
    // This is up flattened onto the surface, so the texture's v coordinate rises along the
    // projector's up.
    const Vector3 along = Vector3::Cross(across.Normalized(), normal) * half;
    const Vector3 centre = hit.point + normal * SurfaceLift;
    footprint.Clear();
    footprint.SetVertices({centre - across - along, centre - across + along, centre + across + along,
                           centre + across - along});
    footprint.SetNormals({normal, normal, normal, normal});
    footprint.SetUV({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    footprint.SetTriangles({0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2}); // either winding faces the viewer
    footprint.RecalculateBounds();
    return true;
}

Bounds Projector::GetBounds() const
{
    return footprint.GetVertexCount() > 0 ? footprint.GetBounds() : Renderer::GetBounds();
}

// The vertices are already in world space, hence the identity matrix. The collector keeps a
// pointer to footprint, so the projector must outlive the collected items.
void Projector::Collect(RenderCollector& collector)
{
    if (Place())
        collector.AddMesh(footprint, GetDrawnMaterial(), Matrix4x4::Identity, GetGameObject().GetLayer(), false,
                          color);
}

void Projector::Reflect(FieldVisitor& visitor)
{
    Renderer::Reflect(visitor);
    visitor.Field("fieldOfView", fieldOfView);
    visitor.Field("farClipPlane", farClipPlane);
    visitor.Field("projectorColor", color); // "color" is the material's, from the renderer
}
