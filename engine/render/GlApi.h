#pragma once

// The one way engine/render reaches OpenGL 3.3 core: Mesa's libGL exports every core entry point, so the
// prototypes are enough and no loader is needed.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
