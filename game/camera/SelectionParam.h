#pragma once

#include "game/camera/Param.h"

#include <vector>

// One of a list of named choices: a blend takes the new index at once, the choices stay.
class SelectionParam : public Param
{
public:
    SelectionParam() = default;
    SelectionParam(int index, std::vector<std::string> value) : index(index), value(std::move(value)) {}

    ConfigValue Type() const override { return ConfigValue::Selection; }
    void Deserialize(const SerialValue& array) override;
    void Interpolate(const Param& p0, const Param& p1, float t) override;
    void Set(const Param& p) override;
    std::unique_ptr<Param> Clone() const override { return std::make_unique<SelectionParam>(*this); }

    // The choice at index; none when the index is outside the choices.
    const std::string* Choice() const;

    int index = 0;
    std::vector<std::string> value; // the choices

protected:
    void WriteValues(SerialValue& array) const override;
};
