/*
 * Hands a route's positions to the line renderer on the same object; no route clears the line.
 */
#include "game/ui/SimpleGPSRenderer.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"

static const bool simpleGpsRendererType = ComponentTypes::Register<SimpleGPSRenderer>("SimpleGPSRenderer");

void SimpleGPSRenderer::OnCreate()
{
    lineRenderer = GetGameObject().GetComponent<LineRenderer>();
}

void SimpleGPSRenderer::SetPositions(const std::optional<std::vector<Vector3>>& positions)
{
    // Looked up again here because positions may arrive before OnCreate has run.
    if (!lineRenderer)
        lineRenderer = GetGameObject().GetComponent<LineRenderer>();
    if (lineRenderer)
        lineRenderer->SetPositions(positions ? *positions : std::vector<Vector3>());
}
