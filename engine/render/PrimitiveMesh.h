#pragma once

#include "engine/render/Mesh.h"

#include <memory>
#include <string>

enum class PrimitiveType
{
    Box,      // 1 m cube around the origin
    Sphere,   // 0.5 m radius
    Capsule,  // 2 m tall along Y, 0.5 m radius
    Cylinder, // 2 m tall along Y, 0.5 m radius
    Plane,    // 10 x 10 m in XZ facing up, 10 x 10 cells
    Quad,     // 1 x 1 m in XY facing -Z (toward a camera looking down +Z)
};

// The built-in meshes. Get gives the one shared mesh of a type (never to be edited); Create a fresh copy.
class PrimitiveMesh
{
public:
    static const Mesh& Get(PrimitiveType type);
    static std::unique_ptr<Mesh> Create(PrimitiveType type);
    static const char* GetName(PrimitiveType type);
    // False (with a logged error) for a name that is not a primitive; type is then left alone.
    static bool FromName(const std::string& name, PrimitiveType& type);
};
