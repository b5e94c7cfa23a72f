#pragma once

#include "engine/render/GlApi.h"

#include <string>
#include <unordered_map>

// One linked GLSL program and its uniform locations, looked up once by name.
class GlProgram
{
public:
    GlProgram() = default;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    ~GlProgram();

    // False with the compiler's log in the error log; the program then stays unusable and draws nothing.
    bool Build(const std::string& name, const char* vertexSource, const char* fragmentSource);
    bool IsValid() const { return program != 0; }
    void Use() const { glUseProgram(program); }

    // Setters on the program in use; a uniform the compiler removed is quietly skipped.
    void SetInt(const char* uniform, int value);
    void SetFloat(const char* uniform, float value);
    void SetVector2(const char* uniform, float x, float y);
    void SetVector3(const char* uniform, const float* xyz);
    void SetVector4(const char* uniform, const float* xyzw);
    void SetMatrix(const char* uniform, const float* columnMajor16);

private:
    GLint Location(const char* uniform);

    GLuint program = 0;
    std::unordered_map<std::string, GLint> locations;
};
