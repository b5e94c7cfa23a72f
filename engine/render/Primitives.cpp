/*
 * Builds a ready-made shape in a scene: Create makes the object, points its mesh filter at the
 * built-in mesh, adds a renderer and, if asked, hands over to AddCollider. The box, sphere and
 * capsule sizes are written out by hand and have to agree with what PrimitiveMesh builds; the
 * cylinder, plane and quad take their collider from the mesh itself.
 */
#include "engine/render/Primitives.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"

namespace
{
void AddCollider(GameObject& object, PrimitiveType type)
{
    switch (type)
    {
    case PrimitiveType::Box:
        object.AddComponent<BoxCollider>().SetSize(Vector3::One);
        return;
    case PrimitiveType::Sphere:
        object.AddComponent<SphereCollider>().SetRadius(0.5f);
        return;
    case PrimitiveType::Capsule: {
        CapsuleCollider& capsule = object.AddComponent<CapsuleCollider>();
        capsule.SetRadius(0.5f);
        // The height counts both round caps: with radius 0.5 the top lies at y = 1, so a ray from
        // y = 5 travels 4.
        capsule.SetHeight(2.0f);
        capsule.SetDirection(1); // along y
        return;
    }
    case PrimitiveType::Cylinder: // its own triangles keep the flat ends a capsule would round off
    case PrimitiveType::Plane:
    case PrimitiveType::Quad: {
        const Mesh& mesh = PrimitiveMesh::Get(type);
        object.AddComponent<MeshCollider>().SetMesh(mesh.GetVertices(), mesh.GetTriangles());
        return;
    }
    }
}
} // namespace

GameObject& Primitives::Create(Scene& scene, PrimitiveType type, bool withCollider)
{
    GameObject& object = scene.CreateGameObject(PrimitiveMesh::GetName(type));
    object.AddComponent<MeshFilter>().SetPrimitive(type);
    object.AddComponent<MeshRenderer>();
    if (withCollider)
        AddCollider(object, type);
    return object;
}
