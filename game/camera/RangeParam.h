#pragma once

#include "game/camera/Param.h"

// A number with its slider's bounds; the bounds limit the slider only, never the value.
class RangeParam : public Param
{
public:
    RangeParam() = default;
    RangeParam(float value, float min, float max) : value(value), min(min), max(max) {}

    ConfigValue Type() const override { return ConfigValue::Range; }
    void Deserialize(const SerialValue& array) override;
    void Interpolate(const Param& p0, const Param& p1, float t) override;
    void Set(const Param& p) override;
    std::unique_ptr<Param> Clone() const override { return std::make_unique<RangeParam>(*this); }

    float value = 0.0f;
    float min = 0.0f;
    float max = 0.0f;

protected:
    void WriteValues(SerialValue& array) const override;
};
