/*
 * Turns the active children into a list of cells, derives columns and rows from the constraint,
 * optionally resizes the group to its content, then writes each cell's anchors, size and position.
 * It runs again on each layout pass; with nothing changed it writes the same values, which
 * RectTransform's setters ignore.
 */
#include "engine/ui/GridLayoutGroup.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <vector>

static const bool gridLayoutGroupType = ComponentTypes::Register<GridLayoutGroup>("GridLayoutGroup");

void GridLayoutGroup::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("cellSize", cellSize);
    visitor.Field("spacing", spacing);
    visitor.Field("paddingLeft", paddingLeft);
    visitor.Field("paddingRight", paddingRight);
    visitor.Field("paddingTop", paddingTop);
    visitor.Field("paddingBottom", paddingBottom);
    visitor.Field("constraint", constraint);
    visitor.Field("constraintCount", constraintCount);
    visitor.Field("fitContent", fitContent);
}

void GridLayoutGroup::SetPadding(float left, float right, float top, float bottom)
{
    paddingLeft = left;
    paddingRight = right;
    paddingTop = top;
    paddingBottom = bottom;
}

void GridLayoutGroup::SetConstraint(Constraint value, int count)
{
    constraint = value;
    constraintCount = count;
}

void GridLayoutGroup::ApplyLayout()
{
    RectTransform* own = GetGameObject().GetComponent<RectTransform>();
    if (!own)
        return;
    std::vector<RectTransform*> cells;
    Transform& transform = GetTransform();
    for (std::size_t index = 0; index < transform.GetChildCount(); ++index)
    {
        GameObject& child = transform.GetChild(index).GetGameObject();
        // Hidden children and those without a RectTransform are left out of the list, so they take
        // no cell and leave no gap.
        if (child.IsActiveSelf())
            if (RectTransform* rect = child.GetComponent<RectTransform>())
                cells.push_back(rect);
    }
    // The count is a divisor below, so it must be at least 1. The corrected value is stored, which
    // keeps the error from being logged again on the next pass.
    if (constraintCount < 1)
    {
        Log::Error("GridLayoutGroup on '", GetName(), "': constraint count ", constraintCount,
                   " is not a count; using 1");
        constraintCount = 1;
    }
    int count = static_cast<int>(cells.size());
    Vector2 step = cellSize + spacing;
    int columns = 1;
    // A fixed row count gives its columns by rounding up: 5 cells in 2 rows need (5 + 2 - 1) / 2 =
    // 3 columns.
    if (constraint == Constraint::FixedColumnCount)
        columns = constraintCount;
    else if (constraint == Constraint::FixedRowCount)
        columns = std::max(1, (count + constraintCount - 1) / constraintCount);
    else if (step.x > 0.0f)
    {
        // The last column has no spacing after it, so one spacing is added before dividing by the
        // step: 350 - 5 - 5 + 10 = 350, and 350 / 110 gives 3 columns.
        float room = own->GetSize().x - paddingLeft - paddingRight + spacing.x;
        columns = std::max(1, static_cast<int>(std::floor(room / step.x)));
    }
    // Rounded up as well: 5 cells in 3 columns take 2 rows. An empty grid still counts one row.
    int rows = std::max(1, (count + columns - 1) / columns);

    if (fitContent)
    {
        // Just one axis is replaced and the other keeps its size. Two rows 70 apart with 8 + 8
        // padding and 20 spacing give 16 + 140 - 20 = 136.
        Vector2 size = own->GetSize();
        if (constraint == Constraint::FixedRowCount)
            size.x = paddingLeft + paddingRight + static_cast<float>(columns) * step.x - spacing.x;
        else
            size.y = paddingTop + paddingBottom + static_cast<float>(rows) * step.y - spacing.y;
        own->SetSize(size);
    }

    // Cells hang from the group's top-left corner.
    for (int index = 0; index < count; ++index)
    {
        RectTransform& cell = *cells[index];
        float x = paddingLeft + static_cast<float>(index % columns) * step.x;
        float y = paddingTop + static_cast<float>(index / columns) * step.y;
        Vector2 pivot = cell.GetPivot();
        cell.SetAnchorMin({0.0f, 1.0f});
        cell.SetAnchorMax({0.0f, 1.0f});
        cell.SetSizeDelta(cellSize);
        // The position is that of the pivot, with y pointing up: a 100 x 50 cell at x 5, y 8 with
        // a centred pivot goes to (55, -33).
        cell.SetAnchoredPosition({x + pivot.x * cellSize.x, -(y + (1.0f - pivot.y) * cellSize.y)});
    }
}
