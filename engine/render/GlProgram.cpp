/*
 * Compiles a vertex and a fragment shader, links them into one program and sets its uniforms by
 * name. Build must succeed and Use must be called before a setter, because glUniform calls act on
 * whichever program is bound. The setters go through Location, which asks the driver once per
 * name.
 */
#include "engine/render/GlProgram.h"

#include "engine/core/Log.h"

#include <vector>

namespace
{
std::string InfoLog(GLuint object, bool isProgram)
{
    GLint length = 0;
    isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
              : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The extra byte keeps the buffer non-empty and terminated even when the length is 0.
    std::vector<char> text(static_cast<std::size_t>(length) + 1, '\0');
    isProgram ? glGetProgramInfoLog(object, length, nullptr, text.data())
              : glGetShaderInfoLog(object, length, nullptr, text.data());
    return text.data();
}

// Returns 0 on failure, a name GL never gives to a shader, with the failed shader already deleted.
GLuint Compile(const std::string& name, GLenum stage, const char* source)
{
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE)
    {
        Log::Error("GlProgram '", name, "': the ", stage == GL_VERTEX_SHADER ? "vertex" : "fragment",
                   " stage does not compile: ", InfoLog(shader, false));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}
} // namespace

GlProgram::~GlProgram()
{
    if (program)
        glDeleteProgram(program);
}

bool GlProgram::Build(const std::string& name, const char* vertexSource, const char* fragmentSource)
{
    GLuint vertex = Compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fragment = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    // Both stages are compiled before this test, so one run logs the errors of both;
    // glDeleteShader ignores the 0 of a failed one.
    if (!vertex || !fragment)
    {
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        return false;
    }
    program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here; GL frees them along with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE)
    {
        Log::Error("GlProgram '", name, "': does not link: ", InfoLog(program, true));
        glDeleteProgram(program);
        // Keeps IsValid false and stops the destructor from deleting the name again.
        program = 0;
        return false;
    }
    return true;
}

GLint GlProgram::Location(const char* uniform)
{
    auto found = locations.find(uniform);
    if (found != locations.end())
        return found->second;
    GLint location = glGetUniformLocation(program, uniform);
    // A missing uniform is stored too, as -1, which the glUniform calls ignore.
    locations.emplace(uniform, location);
    return location;
}

void GlProgram::SetInt(const char* uniform, int value)
{
    glUniform1i(Location(uniform), value);
}

void GlProgram::SetFloat(const char* uniform, float value)
{
    glUniform1f(Location(uniform), value);
}

void GlProgram::SetVector2(const char* uniform, float x, float y)
{
    glUniform2f(Location(uniform), x, y);
}

void GlProgram::SetVector3(const char* uniform, const float* xyz)
{
    glUniform3fv(Location(uniform), 1, xyz);
}

void GlProgram::SetVector4(const char* uniform, const float* xyzw)
{
    glUniform4fv(Location(uniform), 1, xyzw);
}

void GlProgram::SetMatrix(const char* uniform, const float* columnMajor16)
{
    // GL_FALSE means no transpose: the translation must be in elements 12 to 14.
    glUniformMatrix4fv(Location(uniform), 1, GL_FALSE, columnMajor16);
}
