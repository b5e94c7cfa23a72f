/*
 * Holds one boolean behind the common Param interface, so that code working on parameters can
 * read, blend, copy and write it like any other kind.
 */
#pragma once

#include "game/camera/Param.h"

// A switch: a blend takes the new value at once.
class BoolParam : public Param
{
public:
    BoolParam() = default;
    explicit BoolParam(bool value) : value(value) {}

    ConfigValue Type() const override { return ConfigValue::Bool; }
    void Deserialize(const SerialValue& array) override;
    void Interpolate(const Param& p0, const Param& p1, float t) override;
    void Set(const Param& p) override;
    std::unique_ptr<Param> Clone() const override { return std::make_unique<BoolParam>(*this); }

    bool value = false;

protected:
    void WriteValues(SerialValue& array) const override;
};
