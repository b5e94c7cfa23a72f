#pragma once

#include "engine/core/Component.h"
#include "engine/render/PrimitiveMesh.h"

#include <memory>
#include <string>

// Which mesh an object's MeshRenderer draws: a shared one (a built-in mesh, an asset) or the filter's
// own, which game code may rebuild every frame. Documents name a built-in mesh ("Cube", "Sphere"...).
class MeshFilter : public Component
{
public:
    const Mesh* GetSharedMesh() const;
    void SetSharedMesh(const Mesh* mesh); // not owned; drops the filter's own mesh
    void SetPrimitive(PrimitiveType type) { SetSharedMesh(&PrimitiveMesh::Get(type)); }
    // The filter's own mesh, copied from the shared one on first access (empty when there is none).
    Mesh& GetMesh();
    void SetMesh(std::unique_ptr<Mesh> mesh);

    void Reflect(FieldVisitor& visitor) override;

protected:
    void OnEnable() override { ResolvePrimitive(); }

private:
    // A document writes the built-in mesh's name; it is looked up where it takes effect.
    void ResolvePrimitive();

    const Mesh* shared = nullptr;
    std::unique_ptr<Mesh> own;
    std::string primitive; // the document's name for a built-in mesh
    std::string resolvedPrimitive;
};
