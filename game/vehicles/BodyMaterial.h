#pragma once

#include "engine/core/FieldVisitor.h"
#include "engine/math/Color.h"

#include <string>

class Material;

// One paint a vehicle's body may get, described in its template. Renderers tell a body part among
// their materials by its name ("Body", "BodyRear"...), so the paint keeps its name.
struct BodyMaterial
{
    void Reflect(FieldVisitor& visitor)
    {
        visitor.Field("Name", Name);
        visitor.Field("Shader", Shader);
        visitor.Field("Color", Color);
    }

    // The shared material of this description; every vehicle of one paint draws with the same one.
    Material& Get() const;

    std::string Name = "Body";
    std::string Shader = "Diffuse";
    ::Color Color = ::Color(1.0f, 1.0f, 1.0f, 1.0f);
};
