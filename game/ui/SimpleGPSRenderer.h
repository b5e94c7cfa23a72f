#pragma once

#include "engine/core/Component.h"
#include "game/ui/IGPSRenderer.h"

class LineRenderer;

// A route as a plain line through its positions, on the object's line renderer.
class SimpleGPSRenderer : public Component, public IGPSRenderer
{
public:
    void SetPositions(const std::optional<std::vector<Vector3>>& positions) override;

protected:
    void OnCreate() override;

private:
    LineRenderer* lineRenderer = nullptr;
};
