/*
 * Declares the three-float parameter that code holding a plain Param can load, blend, copy and
 * clone.
 */
#pragma once

#include "engine/math/Vector3.h"
#include "game/camera/Param.h"

// A point or offset, blended per component.
class Vector3Param : public Param
{
public:
    Vector3Param() = default;
    explicit Vector3Param(const ::Vector3& value) : value(value) {}

    ConfigValue Type() const override { return ConfigValue::Vector3; }
    void Deserialize(const SerialValue& array) override;
    void Interpolate(const Param& p0, const Param& p1, float t) override;
    void Set(const Param& p) override;
    // Copies through the concrete type, so the caller owns a separate Vector3Param whose value can
    // change without touching this one.
    std::unique_ptr<Param> Clone() const override { return std::make_unique<Vector3Param>(*this); }

    ::Vector3 value;

protected:
    void WriteValues(SerialValue& array) const override;
};
