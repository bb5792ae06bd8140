#include "engine/ui/LayoutGroup.h"
#include "UITestSupport.h"

#include <gtest/gtest.h>

TEST_F(UIFixture, GridColumnsSitInTheMiddleOfAWiderNode)
{
    struct Case
    {
        float width;
        float cellWidth;
        int columns;
        // Centre of the first cell from the node's left edge.
        float firstCentre;
    };
    const Case cases[] = {
        {960, 960, 1, 480},  // exactly as wide as the cells
        {1440, 960, 1, 720}, // a wide screen's list
        {1000, 300, 2, 340}, // two 300 cells and a 20 gap leave 380 to share
        {500, 300, 2, 150},  // too narrow: the grid starts at the edge
    };
    Node* root = MakeRoot();
    for (const Case& c : cases)
    {
        RectTransform* grid = MakeRect(root, "Grid", {0, 1}, {0, 1}, {0, 1}, {0, 0}, {c.width, 400});
        auto* layout = grid->GetNode()->AddComponent<LayoutGroup>();
        layout->kind = LayoutGroup::Kind::Grid;
        layout->cellSize = {c.cellWidth, 100};
        layout->spacing = {20, 10};
        layout->constraintCount = c.columns;
        layout->fitContent = false;
        RectTransform* first =
            MakeRect(grid->GetNode(), "Cell", {0, 1}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {1, 1});
        MakeRect(grid->GetNode(), "Cell2", {0, 1}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {1, 1});
        layout->Apply();
        EXPECT_FLOAT_EQ(first->AnchoredPosition().x, c.firstCentre) << c.width;
        grid->GetNode()->SetActive(false);
    }
}
