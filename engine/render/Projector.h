#pragma once

#include "engine/math/Color.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

// A decal thrown along its object's forward (a mark on the ground where a squad is sent): where the
// ray first meets a collider within farClipPlane, a square of the projector's colour lies on that
// surface, as wide as the field of view opens at that distance. Nothing shows when the ray meets nothing.
class Projector : public Renderer
{
public:
    float GetFieldOfView() const { return fieldOfView; }
    void SetFieldOfView(float degrees);
    const Color& GetColor() const { return color; }
    void SetColor(const Color& value) { color = value; }
    float GetFarClipPlane() const { return farClipPlane; }
    void SetFarClipPlane(float metres) { farClipPlane = metres > 0.0f ? metres : 0.0f; }

    Bounds GetBounds() const override;
    void Collect(RenderCollector& collector) override;
    void Reflect(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;

private:
    // The footprint on the surface hit; false when the ray meets nothing.
    bool Place();

    float fieldOfView = 30.0f; // degrees, full angle
    float farClipPlane = 100.0f;
    Color color = Color::White;
    Mesh footprint{"Projector"};
};
