/*
 * Follows one or two fingers in a rectangle, giving their scaled mean place and a count of recent
 * movement that grows by frame and drains by time.
 */
#include "game/controls/Pan.h"

#include "engine/core/Time.h"
#include "game/controls/TouchProcessor.h"

#include <algorithm>

namespace TouchControls
{
void Pan::SerializeJSON(JsonValue& json) const
{
    BaseControl::SerializeJSON(json);
    json.Set("Sensitivity", static_cast<double>(Sensitivity));
    json.Set("DoublePan", DoublePan);
}

void Pan::DeserializeJSON(const JsonValue& json)
{
    BaseControl::DeserializeJSON(json);
    // A key the layout leaves out keeps the present value.
    if (const JsonValue* value = json.Find("Sensitivity"))
        Sensitivity = static_cast<float>(value->GetNumber(Sensitivity));
    if (const JsonValue* value = json.Find("DoublePan"))
        DoublePan = value->GetBool(DoublePan);
}

void Pan::GameUpdate()
{
    int needed = DoublePan ? 2 : 1;
    Active = FindTouchesInside() >= needed;
    // Too few fingers clear the count at once instead of letting it drain.
    if (!Active)
    {
        Operating = false;
        Operations = 0;
        negTimeout = OperationDecay;
        return;
    }
    const SimTouch& first = touchProcessor->GetTouch(TouchIndex);
    Vector2 sum = first.Position;
    bool moving = first.Status == TouchStatus::Moving;
    if (DoublePan)
    {
        const SimTouch& second = touchProcessor->GetTouch(TouchIndexAux);
        sum = sum + second.Position;
        moving = moving || second.Status == TouchStatus::Moving;
    }
    // Fingers at (100, 200) and (300, 400) with sensitivity 1 give (200, 300).
    PanPosition = sum / static_cast<float>(needed) * Sensitivity;
    Operating = moving;
    if (Operating)
        Operations = std::min(Operations + 1, MaxOperations);
    negTimeout -= Time::DeltaTime();
    // Also drains during movement: frames of 0.02 s add about five counts for each one lost. Once
    // still, a full 20 takes about 2 seconds to empty.
    if (negTimeout <= 0.0f)
    {
        Operations = std::max(Operations - 1, 0);
        negTimeout = OperationDecay;
    }
}
} // namespace TouchControls
