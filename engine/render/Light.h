#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"

enum class LightType
{
    Directional,
    Point,
    Spot,
};

enum class LightShadows
{
    None,
    Hard,
    Soft,
};

// A light. The first enabled directional light is the sun: it shines along its object's forward and
// may cast the frame's shadows. Point and spot lights keep their state (colour, intensity, range) for
// the game; the forward renderer lights with the sun and ambient only.
class Light : public Component
{
public:
    LightType GetType() const { return type; }
    void SetType(LightType value) { type = value; }
    const Color& GetColor() const { return color; }
    void SetColor(const Color& value) { color = value; }
    float GetIntensity() const { return intensity; }
    void SetIntensity(float value) { intensity = value > 0.0f ? value : 0.0f; }
    float GetRange() const { return range; }
    void SetRange(float metres) { range = metres > 0.0f ? metres : 0.0f; }
    float GetSpotAngle() const { return spotAngle; }
    void SetSpotAngle(float degrees) { spotAngle = degrees; }
    LightShadows GetShadows() const { return shadows; }
    void SetShadows(LightShadows value) { shadows = value; }

    void Reflect(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    LightType type = LightType::Directional;
    Color color{1.0f, 0.96f, 0.88f, 1.0f};
    float intensity = 1.0f;
    float range = 10.0f;
    float spotAngle = 30.0f;
    LightShadows shadows = LightShadows::Hard;
};
