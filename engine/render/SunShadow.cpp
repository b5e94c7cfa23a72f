#include "engine/render/SunShadow.h"

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/ViewTransform.h"

// Casters this far toward the sun beyond the shaded square still throw their shadows into it.
constexpr float CasterReach = 150.0f;

RenderView SunShadow::MakeView(const RenderView& camera, const FrameLighting& lighting, int mapSize)
{
    const float radius = lighting.shadowDistance * 0.5f;
    const Vector3 direction = lighting.sunDirection.Normalized();
    const Quaternion rotation = Quaternion::LookRotation(direction);
    Vector3 centre = camera.position + camera.forward * radius;
    // Snap the centre to whole shadow-map texels across the sun's view so edges do not crawl as the camera
    // moves.
    const float texel = 2.0f * radius / static_cast<float>(mapSize);
    const Vector3 right = rotation * Vector3::Right;
    const Vector3 up = rotation * Vector3::Up;
    const float alongRight = Vector3::Dot(centre, right);
    const float alongUp = Vector3::Dot(centre, up);
    centre += right * (static_cast<float>(Mathf::FloorToInt(alongRight / texel)) * texel - alongRight) +
              up * (static_cast<float>(Mathf::FloorToInt(alongUp / texel)) * texel - alongUp);

    RenderView view;
    view.position = centre - direction * (radius + CasterReach);
    view.forward = direction;
    view.nearClip = 0.0f;
    view.farClip = 2.0f * radius + CasterReach * 2.0f;
    view.view = ViewTransform::WorldToView(view.position, rotation);
    view.projection = ViewTransform::Orthographic(radius, 1.0f, view.nearClip, view.farClip);
    view.viewProjection = view.projection * view.view;
    view.viewportWidth = mapSize;
    view.viewportHeight = mapSize;
    view.clear = CameraClear::DepthOnly;
    return view;
}
