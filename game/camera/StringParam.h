#pragma once

#include "game/camera/Param.h"

// A text, such as an object tag: a blend takes the new value at once.
class StringParam : public Param
{
public:
    StringParam() = default;
    explicit StringParam(std::string value) : value(std::move(value)) {}

    ConfigValue Type() const override { return ConfigValue::String; }
    void Deserialize(const SerialValue& array) override;
    void Interpolate(const Param& p0, const Param& p1, float t) override;
    void Set(const Param& p) override;
    std::unique_ptr<Param> Clone() const override { return std::make_unique<StringParam>(*this); }

    std::string value;

protected:
    void WriteValues(SerialValue& array) const override;
};
