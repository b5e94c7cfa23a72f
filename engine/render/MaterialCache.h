#pragma once

#include "engine/math/Color.h"

#include <string>

class Material;

// Shared materials by shader and main colour, for documents that describe a material inline: every box
// of one colour gets the same material, so they batch into one draw.
class MaterialCache
{
public:
    static Material& Get(const std::string& shader, const Color& color);
};
