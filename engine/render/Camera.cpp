/*
 * Turns a camera's settings and transform into matrices, and uses those to convert points between
 * world, viewport and screen space. World points go through the projection times view matrix to
 * viewport fractions, then through the pixel rect to the screen; the way back unprojects with the
 * inverse matrix into a ray and walks it to the wanted depth. OnEnable and OnDisable keep the
 * render system's camera list current, and GetMain and GetAllCameras search that list. MakeView
 * packs the same values into the snapshot used for drawing.
 */
#include "engine/render/Camera.h"

#include "engine/core/ComponentHooks.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/math/Mathf.h"
#include "engine/render/Frustum.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/render/ViewTransform.h"

#include <algorithm>

// The bool exists only so that its initializer runs at program start and registers the type under
// this name.
static const bool cameraType = ComponentTypes::Register<Camera>("Camera");

namespace
{
// Near plane and viewport stay away from zero so the projection never divides by it.
constexpr float MinNearClip = 0.01f;
constexpr float MinClipGap = 0.01f;
} // namespace

Camera* Camera::GetMain(const GameObject* asking)
{
    // The asker's own camera wins whatever its tag, but only while it is enabled on an active
    // object; otherwise the search goes on to the tagged ones.
    if (asking)
        if (Camera* own = asking->GetComponent<Camera>(); own && own->IsActiveAndEnabled())
            return own;
    // The render system holds exactly the enabled cameras on active objects; the earliest made is the
    // first in its scene, and no walk over thousands of objects is needed.
    Runtime* runtime = Runtime::TryCurrent();
    RenderSystem* system = runtime ? runtime->FindService<RenderSystem>() : nullptr;
    if (!system)
        return nullptr;
    Camera* main = nullptr;
    // Compares creation serials instead of taking the first match, so the answer does not depend
    // on the order of the system's list.
    for (Camera* camera : system->GetCameras())
        if (camera->GetGameObject().CompareTag(MainCameraTag) &&
            (!main || ComponentHooks::CreationSerial(*camera) < ComponentHooks::CreationSerial(*main)))
            main = camera;
    return main;
}

std::vector<Camera*> Camera::GetAllCameras()
{
    Runtime* runtime = Runtime::TryCurrent();
    RenderSystem* system = runtime ? runtime->FindService<RenderSystem>() : nullptr;
    return system ? system->GetCamerasInOrder() : std::vector<Camera*>{};
}

void Camera::SetFieldOfView(float degrees)
{
    // Both limits are excluded: at 0 the view has no height, and at 180 the half angle is 90
    // degrees, whose tangent is unbounded. The negated form also refuses NaN.
    if (!(degrees > 0.0f && degrees < 180.0f))
    {
        Log::Error("Camera on '", GetName(), "': field of view ", degrees, " is outside (0, 180), keeping ",
                   fieldOfView);
        return;
    }
    fieldOfView = degrees;
}

void Camera::SetNearClipPlane(float metres)
{
    // NaN fails the comparison too and so becomes the minimum.
    nearClipPlane = metres >= MinNearClip ? metres : MinNearClip;
}

void Camera::SetFarClipPlane(float metres)
{
    // Checked against the near plane as it is now, so when both change, set the near one first.
    // With near at 0.3, a far of 0.1 is logged and becomes 0.31.
    if (!(metres > nearClipPlane))
    {
        Log::Error("Camera on '", GetName(), "': far clip ", metres, " is not beyond the near clip ",
                   nearClipPlane, ", using ", nearClipPlane + MinClipGap);
        metres = nearClipPlane + MinClipGap;
    }
    farClipPlane = metres;
}

void Camera::SetOrthographicSize(float metres)
{
    // Zero, negative and NaN sizes are ignored without a log, and the old size stays.
    orthographicSize = metres > 0.0f ? metres : orthographicSize;
}

void Camera::SetRect(const Rect& value)
{
    // Clipped to the target like a viewport is; a rect entirely outside draws nothing.
    const float xMin = Mathf::Clamp01(value.XMin());
    const float yMin = Mathf::Clamp01(value.YMin());
    // The upper edges are clamped no lower than the lower ones, so the size never turns negative.
    // An x of 0.5 with width 1 ends at 1 and leaves width 0.5; an x of 2 gives xMin 1 and width 0.
    rect = Rect::MinMaxRect(xMin, yMin, Mathf::Clamp(value.XMax(), xMin, 1.0f),
                            Mathf::Clamp(value.YMax(), yMin, 1.0f));
}

int Camera::GetTargetWidth() const
{
    return targetTexture ? targetTexture->GetWidth() : RenderSystem::Get().GetScreenWidth();
}

int Camera::GetTargetHeight() const
{
    return targetTexture ? targetTexture->GetHeight() : RenderSystem::Get().GetScreenHeight();
}

Rect Camera::GetPixelRect() const
{
    const float width = static_cast<float>(GetTargetWidth());
    const float height = static_cast<float>(GetTargetHeight());
    return {rect.x * width, rect.y * height, rect.width * width, rect.height * height};
}

float Camera::GetAspect() const
{
    const Rect pixels = GetPixelRect();
    // An empty rect has no ratio, so 1 stands in and the projection is not given a zero or a
    // division by zero.
    return pixels.height > 0.0f && pixels.width > 0.0f ? pixels.width / pixels.height : 1.0f;
}

Matrix4x4 Camera::GetWorldToCameraMatrix() const
{
    return ViewTransform::WorldToView(GetTransform().GetPosition(), GetTransform().GetRotation());
}

Matrix4x4 Camera::GetProjectionMatrix() const
{
    return orthographic
               ? ViewTransform::Orthographic(orthographicSize, GetAspect(), nearClipPlane, farClipPlane)
               : ViewTransform::Perspective(fieldOfView, GetAspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const
{
    const Vector4 clip = GetWorldToClipMatrix() * Vector4(world, 1.0f);
    // A point in the plane through the eye of a perspective camera has w 0; the tiny substitute
    // avoids dividing by it, at the price of huge x and y.
    const float w = clip.w != 0.0f ? clip.w : Mathf::Epsilon;
    // Depth is measured in metres along the view rather than taken from clip z, which is not
    // linear in distance under perspective. ViewportToWorldPoint expects this same measure, which
    // is what makes the round trip work.
    const float along = Vector3::Dot(world - GetTransform().GetPosition(), GetTransform().GetForward());
    return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, along};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const
{
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const
{
    const Rect pixels = GetPixelRect();
    return {pixels.x + viewport.x * pixels.width, pixels.y + viewport.y * pixels.height, viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const
{
    const Rect pixels = GetPixelRect();
    // An empty rect divides by 1 instead of 0. For a rect 500 wide starting at 500, screen x 750
    // gives (750 - 500) / 500 = 0.5.
    const float width = pixels.width > 0.0f ? pixels.width : 1.0f;
    const float height = pixels.height > 0.0f ? pixels.height : 1.0f;
    return {(screen.x - pixels.x) / width, (screen.y - pixels.y) / height, screen.z};
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const
{
    const Matrix4x4 clipToWorld = GetWorldToClipMatrix().Inverse();
    // Viewport 0..1 becomes clip space -1..1, so 0.75 maps to 0.5. The near plane is at z -1 and
    // the far one at 1; unprojecting both gives two points on the pixel's line. The viewport's own
    // z is not used.
    const float x = viewport.x * 2.0f - 1.0f;
    const float y = viewport.y * 2.0f - 1.0f;
    const Vector3 nearPoint = clipToWorld.MultiplyPoint({x, y, -1.0f});
    const Vector3 farPoint = clipToWorld.MultiplyPoint({x, y, 1.0f});
    return Ray(nearPoint, farPoint - nearPoint);
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const
{
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const
{
    // Along the pixel's ray, the depth grows linearly from the near plane to the far one.
    const Ray ray = ViewportPointToRay(viewport);
    const Vector3 forward = GetTransform().GetForward();
    const float perMetre = Vector3::Dot(ray.direction, forward);
    const float startDepth = Vector3::Dot(ray.origin - GetTransform().GetPosition(), forward);
    if (Mathf::Abs(perMetre) <= 0.0f)
        return ray.origin;
    // Converts depth along the view into distance along the slanted ray. If the ray gains 0.5 m of
    // depth per metre and starts at 0.3, reaching depth 10 takes (10 - 0.3) / 0.5 = 19.4 m.
    return ray.GetPoint((viewport.z - startDepth) / perMetre);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const
{
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

std::array<Plane, 6> Camera::CalculateFrustumPlanes() const
{
    return Frustum(GetWorldToClipMatrix()).GetPlanes();
}

std::array<Vector3, 4> Camera::GetNearPlaneCorners() const
{
    const Matrix4x4 clipToWorld = GetWorldToClipMatrix().Inverse();
    return {clipToWorld.MultiplyPoint({-1, -1, -1}), clipToWorld.MultiplyPoint({-1, 1, -1}),
            clipToWorld.MultiplyPoint({1, 1, -1}), clipToWorld.MultiplyPoint({1, -1, -1})};
}

RenderView Camera::MakeView() const
{
    RenderView view;
    view.position = GetTransform().GetPosition();
    view.forward = GetTransform().GetForward();
    view.view = GetWorldToCameraMatrix();
    view.projection = GetProjectionMatrix();
    view.viewProjection = view.projection * view.view;
    view.nearClip = nearClipPlane;
    view.farClip = farClipPlane;
    const Rect pixels = GetPixelRect();
    view.viewportX = Mathf::RoundToInt(pixels.x);
    view.viewportY = Mathf::RoundToInt(pixels.y);
    // Rounding can bring a thin rect to 0 pixels, so each side is kept at 1 or more: 0.0004 of a
    // 1000 pixel target is 0.4, which rounds to 0 and becomes 1.
    view.viewportWidth = std::max(1, Mathf::RoundToInt(pixels.width));
    view.viewportHeight = std::max(1, Mathf::RoundToInt(pixels.height));
    view.clear = clearFlags;
    view.background = backgroundColor;
    view.cullingMask = cullingMask;
    view.target = targetTexture;
    view.fog = fogged;
    return view;
}

void Camera::Render()
{
    RenderSystem::Get().RenderCamera(*this);
}

Image Camera::RenderToImage(int width, int height, int antiAliasing)
{
    return RenderSystem::Get().RenderToImage(*this, width, height, antiAliasing);
}

void Camera::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("fieldOfView", fieldOfView);
    visitor.Field("nearClipPlane", nearClipPlane);
    visitor.Field("farClipPlane", farClipPlane);
    visitor.Field("orthographic", orthographic);
    visitor.Field("orthographicSize", orthographicSize);
    visitor.Field("clearFlags", clearFlags);
    visitor.Field("backgroundColor", backgroundColor);
    // The mask passes through a signed local and is copied back whichever way the visitor works.
    // The full mask 0xffffffff travels as -1 and returns unchanged.
    int mask = static_cast<int>(cullingMask);
    visitor.Field("cullingMask", mask);
    cullingMask = static_cast<std::uint32_t>(mask); // all 32 bits travel as an int
    visitor.Field("depth", depth);
    visitor.Field("fog", fogged);
    Vector4 viewport(rect.x, rect.y, rect.width, rect.height);
    visitor.Field("rect", viewport);
    rect = Rect(viewport.x, viewport.y, viewport.z, viewport.w);
}

void Camera::OnEnable()
{
    GetService<RenderSystem>().AddCamera(*this);
}

void Camera::OnDisable()
{
    // Find instead of Get, so disabling a camera when there is no render system simply skips the
    // removal.
    if (RenderSystem* system = FindService<RenderSystem>())
        system->RemoveCamera(*this);
}
