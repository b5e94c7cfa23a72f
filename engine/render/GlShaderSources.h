#pragma once

#include "engine/render/Shader.h"

// GLSL 3.30 core text of every program the GL backend builds. Attribute locations are fixed so that a
// mesh's vertex array works with every program:
//   0 position, 1 normal, 2 uv, 3 vertex colour, 4..7 instance model matrix, 8 instance tint.
struct GlShaderSource
{
    const char* vertex;
    const char* fragment;
};

GlShaderSource GetGlShaderSource(ShaderProgramKind kind);
GlShaderSource GetGlShadowDepthSource();
