/*
 * Decides which mesh an object shows: its own copy if it has one, otherwise a shared mesh set
 * directly or looked up from the built-in name in a document.
 */
#include "engine/render/MeshFilter.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"

static const bool meshFilterType = ComponentTypes::Register<MeshFilter>("MeshFilter");

const Mesh* MeshFilter::GetSharedMesh() const
{
    return own ? own.get() : shared;
}

void MeshFilter::ResolvePrimitive()
{
    // The name is remembered before the lookup, so an unknown one yields no mesh and is not
    // searched for again until it changes.
    if (primitive == resolvedPrimitive)
        return;
    resolvedPrimitive = primitive;
    PrimitiveType type;
    shared =
        !primitive.empty() && PrimitiveMesh::FromName(primitive, type) ? &PrimitiveMesh::Get(type) : nullptr;
}

void MeshFilter::SetSharedMesh(const Mesh* mesh)
{
    own.reset();
    shared = mesh;
    // Setting both names alike stops the next ResolvePrimitive from replacing this mesh with a
    // lookup by name.
    primitive = resolvedPrimitive = mesh ? mesh->GetName() : std::string();
}

Mesh& MeshFilter::GetMesh()
{
    if (!own)
    {
        // The document's name may not have been resolved yet, and the copy must start from the
        // mesh it names.
        ResolvePrimitive();
        const Mesh* source = GetSharedMesh();
        own = source ? std::make_unique<Mesh>(*source) : std::make_unique<Mesh>(GetName());
    }
    return *own;
}

void MeshFilter::SetMesh(std::unique_ptr<Mesh> mesh)
{
    // A null pointer here makes the filter show the shared mesh again.
    own = std::move(mesh);
}

void MeshFilter::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("mesh", primitive);
}
