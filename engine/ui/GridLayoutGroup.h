#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/ui/LayoutController.h"

// Places its active children in a grid of equal cells, row by row from the top left, in sibling
// order; each child gets the cell's size. With fitContent the group's own height (width, for a
// fixed row count) grows to hold every row, as a scroll view's content needs.
class GridLayoutGroup : public Component, public LayoutController
{
public:
    enum class Constraint
    {
        Flexible,         // as many columns as fit the width
        FixedColumnCount, // constraintCount columns
        FixedRowCount,    // constraintCount rows
    };

    void Reflect(FieldVisitor& visitor) override;

    Vector2 GetCellSize() const { return cellSize; }
    void SetCellSize(Vector2 value) { cellSize = value; }
    Vector2 GetSpacing() const { return spacing; }
    void SetSpacing(Vector2 value) { spacing = value; }
    // Left, right, top, bottom, in layout units.
    void SetPadding(float left, float right, float top, float bottom);
    void SetConstraint(Constraint value, int count = 1);
    bool IsFittingContent() const { return fitContent; }
    void SetFitContent(bool value) { fitContent = value; }

    void ApplyLayout() override;

private:
    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing;
    float paddingLeft = 0.0f;
    float paddingRight = 0.0f;
    float paddingTop = 0.0f;
    float paddingBottom = 0.0f;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 1;
    bool fitContent = false;
};
