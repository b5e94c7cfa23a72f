#include "engine/render/MeshFilter.h"

#include "engine/core/FieldVisitor.h"

const Mesh* MeshFilter::GetSharedMesh() const
{
    if (own)
        return own.get();
    if (primitive != resolvedPrimitive)
    {
        // A document wrote the name: look it up once, where it takes effect.
        resolvedPrimitive = primitive;
        PrimitiveType type;
        const_cast<MeshFilter*>(this)->shared = !primitive.empty() && PrimitiveMesh::FromName(primitive, type)
                                                    ? &PrimitiveMesh::Get(type)
                                                    : nullptr;
    }
    return shared;
}

void MeshFilter::SetSharedMesh(const Mesh* mesh)
{
    own.reset();
    shared = mesh;
    primitive = resolvedPrimitive = mesh ? mesh->GetName() : std::string();
}

Mesh& MeshFilter::GetMesh()
{
    if (!own)
    {
        const Mesh* source = GetSharedMesh();
        own = source ? std::make_unique<Mesh>(*source) : std::make_unique<Mesh>(GetName());
    }
    return *own;
}

void MeshFilter::SetMesh(std::unique_ptr<Mesh> mesh)
{
    own = std::move(mesh);
}

void MeshFilter::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("mesh", primitive);
}
