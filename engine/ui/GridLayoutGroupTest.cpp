/*
 * Lays out small scenes for one frame and compares the resulting rectangles with sizes and corners
 * worked out by hand. The grid tests share a fixture with five cells in a padded panel; the aspect
 * tests build their own scene and check a fitter's size in each listed mode.
 */
#include "engine/ui/GridLayoutGroup.h"

#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/UITestScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class GridLayoutGroupTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // One step to the next cell is therefore 110 across and 70 down, the numbers behind the
        // expected corners.
        grid.SetCellSize({100, 50});
        grid.SetSpacing({10, 20});
        grid.SetPadding(5, 5, 8, 8);
        // Cells start at 1 x 1, so a width of 100 later on can only have come from the grid.
        for (int index = 0; index < 5; ++index)
            cells.push_back(
                &scene.AddImage("Cell" + std::to_string(index), panel.GetGameObject(), {0, 0}, {1, 1}));
    }

    // The cell's top-left corner from the panel's top-left, in layout units (y down).
    Vector2 CellCorner(int index)
    {
        // Screen y points up, so the top edges are subtracted the other way round to measure
        // downwards. Pixels equal layout units here as long as the canvas scale factor is 1.
        Rect panelRect = panel.GetScreenRect();
        Rect cell = cells[index]->GetScreenRect();
        return {cell.x - panelRect.x, panelRect.YMax() - cell.YMax()};
    }

    // The order of these members matters: each initialiser uses one declared before it, and the
    // scene that owns the objects has to come first.
    UITestScene scene;
    GameObject& canvas = scene.AddCanvas("Canvas");
    RectTransform& panel = scene.AddElement("Panel", canvas, {0, 0}, {350, 400});
    GridLayoutGroup& grid = panel.GetGameObject().AddComponent<GridLayoutGroup>();
    std::vector<RectTransform*> cells;
};

struct GridCase
{
    const char* name;
    GridLayoutGroup::Constraint constraint;
    int count;
    Vector2 fifthCell; // top-left corner of the fifth cell
};

// 350 wide with 5 + 5 padding and 100-wide cells 10 apart: three columns fit.
const GridCase GridCases[] = {
    {"FlexibleFitsTheWidth", GridLayoutGroup::Constraint::Flexible, 1, {115, 78}},
    {"FixedColumns", GridLayoutGroup::Constraint::FixedColumnCount, 2, {5, 148}},
    {"FixedRows", GridLayoutGroup::Constraint::FixedRowCount, 1, {445, 8}},
};

// Joins the shared fixture to the parameter, so the plain tests can use the fixture without one.
class GridLayout : public GridLayoutGroupTest, public testing::WithParamInterface<GridCase>
{
};

TEST_P(GridLayout, PlacesCellsRowByRowFromTheTopLeft)
{
    grid.SetConstraint(GetParam().constraint, GetParam().count);

    scene.runner.Step();

    EXPECT_NEAR(CellCorner(0).x, 5.0f, 1e-3f);
    EXPECT_NEAR(CellCorner(0).y, 8.0f, 1e-3f);
    // The fifth cell has index 4. Three columns put it in column 1, row 1: 5 + 110 = 115 and 8 +
    // 70 = 78. Two columns put it in column 0, row 2: y is 8 + 140 = 148. One row puts it in
    // column 4: x is 5 + 440 = 445.
    EXPECT_NEAR(CellCorner(4).x, GetParam().fifthCell.x, 1e-3f);
    EXPECT_NEAR(CellCorner(4).y, GetParam().fifthCell.y, 1e-3f);
    EXPECT_NEAR(cells[4]->GetSize().x, 100.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Constraints, GridLayout, testing::ValuesIn(GridCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GridLayoutGroupTest, FitContentGrowsToHoldEveryRowAndSkipsHiddenCells)
{
    grid.SetFitContent(true);
    // The remaining cells close up, so the third cell moves into the second column, at 5 + 110 =
    // 115.
    cells[1]->GetGameObject().SetActive(false);

    scene.runner.Step();

    EXPECT_NEAR(panel.GetSize().y, 8 + 50 + 20 + 50 + 8, 1e-3f); // four cells: two rows of three
    EXPECT_NEAR(CellCorner(2).x, 115.0f, 1e-3f);                 // the hidden one leaves no hole
}

// The expected size of the fitter in one mode. At 2:1 a width of 100 gives a height of 50, and a
// height of 100 a width of 200. In the 400 square the largest size that fits is 400 x 200, and the
// smallest that covers it is 800 x 400.
struct AspectCase
{
    const char* name;
    AspectRatioFitter::Mode mode;
    Vector2 size;
};

// A 2:1 fitter in a 400 x 400 parent, starting at 100 x 100.
const AspectCase AspectCases[] = {
    {"WidthControlsHeight", AspectRatioFitter::Mode::WidthControlsHeight, {100, 50}},
    {"HeightControlsWidth", AspectRatioFitter::Mode::HeightControlsWidth, {200, 100}},
    {"FitInParent", AspectRatioFitter::Mode::FitInParent, {400, 200}},
    {"EnvelopeParent", AspectRatioFitter::Mode::EnvelopeParent, {800, 400}},
};

class AspectFit : public testing::TestWithParam<AspectCase>
{
};

TEST_P(AspectFit, KeepsTheRatio)
{
    UITestScene scene;
    GameObject& canvas = scene.AddCanvas("Canvas");
    RectTransform& parent = scene.AddElement("Parent", canvas, {0, 0}, {400, 400});
    RectTransform& picture = scene.AddElement("Picture", parent.GetGameObject(), {30, 30}, {100, 100});
    AspectRatioFitter& fitter = picture.GetGameObject().AddComponent<AspectRatioFitter>();
    fitter.SetMode(GetParam().mode);
    fitter.SetAspectRatio(2.0f);

    // One frame is enough, as layout controllers are applied before the canvas is laid out.
    scene.runner.Step();

    EXPECT_NEAR(picture.GetSize().x, GetParam().size.x, 1e-3f);
    EXPECT_NEAR(picture.GetSize().y, GetParam().size.y, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Modes, AspectFit, testing::ValuesIn(AspectCases),
                         [](const auto& info) { return std::string(info.param.name); });
