#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Plane.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/render/Image.h"
#include "engine/render/RenderView.h"

#include <array>
#include <cstdint>
#include <vector>

class RenderTexture;

// A view into the world. Enabled cameras on active objects draw every frame in order of depth (lower
// first), each into its normalized viewport rect of the screen or of its target texture.
//
// Screen points are pixels from the bottom left of the screen (or target); viewport points are 0..1
// across the camera's rect, with z the depth along the view in metres (negative behind the camera,
// where a perspective projection also mirrors x and y).
class Camera : public Component
{
public:
    static constexpr const char* MainCameraTag = "MainCamera";

    // The camera on the asking object if it has one, else the first enabled camera tagged "MainCamera"
    // in the loaded scenes; null when there is none.
    static Camera* GetMain(const GameObject* asking = nullptr);
    static std::vector<Camera*> GetAllCameras(); // enabled ones, in drawing order

    float GetFieldOfView() const { return fieldOfView; } // vertical, degrees
    void SetFieldOfView(float degrees);
    float GetNearClipPlane() const { return nearClipPlane; }
    void SetNearClipPlane(float metres);
    float GetFarClipPlane() const { return farClipPlane; }
    void SetFarClipPlane(float metres);
    bool IsOrthographic() const { return orthographic; }
    void SetOrthographic(bool value) { orthographic = value; }
    float GetOrthographicSize() const { return orthographicSize; } // half the view's height, metres
    void SetOrthographicSize(float metres);
    CameraClear GetClearFlags() const { return clearFlags; }
    void SetClearFlags(CameraClear value) { clearFlags = value; }
    const Color& GetBackgroundColor() const { return backgroundColor; }
    void SetBackgroundColor(const Color& value) { backgroundColor = value; }
    std::uint32_t GetCullingMask() const { return cullingMask; }
    void SetCullingMask(std::uint32_t mask) { cullingMask = mask; }
    float GetDepth() const { return depth; }
    void SetDepth(float value) { depth = value; }
    const Rect& GetRect() const { return rect; } // normalized viewport
    void SetRect(const Rect& value);
    // Off draws this camera's view without the scene's fog: a map camera high above the streets.
    bool IsFogged() const { return fogged; }
    void SetFogged(bool value) { fogged = value; }
    RenderTexture* GetTargetTexture() const { return targetTexture; }
    void SetTargetTexture(RenderTexture* texture) { targetTexture = texture; }

    // The target's size in pixels (the screen's without a target texture) and this camera's part of it.
    int GetTargetWidth() const;
    int GetTargetHeight() const;
    Rect GetPixelRect() const;
    float GetAspect() const;

    Matrix4x4 GetWorldToCameraMatrix() const; // to GL's eye space (see ViewTransform)
    Matrix4x4 GetProjectionMatrix() const;
    Matrix4x4 GetWorldToClipMatrix() const { return GetProjectionMatrix() * GetWorldToCameraMatrix(); }

    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    // z is the depth along the view at which the point is wanted.
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    // From the near plane through the pixel.
    Ray ViewportPointToRay(const Vector3& viewport) const;
    Ray ScreenPointToRay(const Vector3& screen) const;

    // Left, right, bottom, top, near, far; normals inward.
    std::array<Plane, 6> CalculateFrustumPlanes() const;
    // The near plane's corners: bottom left, top left, top right, bottom right.
    std::array<Vector3, 4> GetNearPlaneCorners() const;

    // Draws this camera now, outside the frame's order (a tool's capture, a manual render).
    void Render();
    // This camera's picture at width x height with the given samples per pixel, for tools; headless
    // it is the background colour.
    Image RenderToImage(int width, int height, int antiAliasing = 1);

    RenderView MakeView() const;

    void Reflect(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;
    CameraClear clearFlags = CameraClear::Skybox;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    std::uint32_t cullingMask = 0xffffffffu;
    float depth = 0.0f;
    Rect rect{0.0f, 0.0f, 1.0f, 1.0f};
    RenderTexture* targetTexture = nullptr;
    bool fogged = true;
};
