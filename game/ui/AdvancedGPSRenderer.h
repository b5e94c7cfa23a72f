#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "game/ui/IGPSRenderer.h"

class Mesh;
class MeshRenderer;

// A route as a flat ribbon of fixed width in world space, its corners offset along the bisector. The
// vertex and index buffers are kept and grown with spare room; the spare tail collapses to nothing.
class AdvancedGPSRenderer : public Component, public IGPSRenderer
{
public:
    static constexpr int DefaultPathLenght = 60;

    float Width = 10.0f;
    float Y = -1.0f;
    Color color = Color(1, 0, 0, 1);

    void Reflect(FieldVisitor& visitor) override;
    void SetPositions(const std::optional<std::vector<Vector3>>& positions) override;

    const std::vector<Vector3>& GetVertices();
    const std::vector<int>& GetTriangles();
    static Vector3 GetDirOfOffset(const Vector3& first, const Vector3& second, const Vector3& third);
    static Vector3 GetDirOfOffset(const Vector3& first, const Vector3& second);
    static bool IsRightTurn(const Vector3& dirOfBisec, const Vector3& first, const Vector3& second);

    const Mesh* GetMesh() const { return mesh; }

protected:
    void OnStart() override;

private:
    Mesh* mesh = nullptr;
    MeshRenderer* meshRenderer = nullptr;
    int oldVertexCount = 0;
    std::vector<Vector3> positions;
    std::vector<Vector3> verticesArray = std::vector<Vector3>(2 * DefaultPathLenght);
    std::vector<int> trianglesArray = std::vector<int>(6 * (DefaultPathLenght - 1));
    Vector3 nullVector = Vector3::Zero;
};
