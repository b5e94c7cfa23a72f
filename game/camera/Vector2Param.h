#pragma once

#include "engine/math/Vector2.h"
#include "game/camera/Param.h"

// A pair of numbers (a radius pair, a dead zone), blended per component.
class Vector2Param : public Param
{
public:
    Vector2Param() = default;
    explicit Vector2Param(const ::Vector2& value) : value(value) {}

    ConfigValue Type() const override { return ConfigValue::Vector2; }
    void Deserialize(const SerialValue& array) override;
    void Interpolate(const Param& p0, const Param& p1, float t) override;
    void Set(const Param& p) override;
    std::unique_ptr<Param> Clone() const override { return std::make_unique<Vector2Param>(*this); }

    ::Vector2 value;

protected:
    void WriteValues(SerialValue& array) const override;
};
