/*
 * Drives a grid that keeps cell objects just for the rows in view plus a margin, and checks which
 * indexes are live, where the content stands and how cells are filled and reused. The fixture
 * builds a vertical scroll area and a cell template; callbacks record fills and made cells, while
 * a log on the cell keeps its visibility notices. SetUp leaves the grid without cells, so a test
 * calls Generate first, then jumps or scrolls and compares the live indexes with a range worked
 * out from the row height.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/GameObjectTemplate.h"
#include "engine/ui/GridScrollView.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace engine {
namespace {

// Records the visibility notices of its cell.
class NoticeLog : public Behaviour, public IGridScrollCell {
public:
    std::vector<std::string> notices;
    void OnBecameVisible(GridSide side) override {
        notices.push_back(side == GridSide::Top ? "in top" : "in bottom");
    }
    void OnBecameInvisible(GridSide side) override {
        notices.push_back(side == GridSide::Top ? "out top" : "out bottom");
    }
};

// A 600 x 1000 viewport over a grid of 3 columns of 180 x 200 cells, 10 apart: rows are 210 high,
// so the view touches 5 rows and one more is kept as margin.
class GridScrollViewTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        GameObject& area = GameObject::Create("Grid", &canvas_->GetGameObject());
        RectTransform::Of(area).SetFixed({0.5f, 0.5f}, {600, 1000});
        scroll_ = &area.AddComponent<ScrollRect>();
        scroll_->SetHorizontal(false);
        scroll_->SetMovementType(ScrollRect::MovementType::Clamped);
        GameObject& content = GameObject::Create("Content", &area);
        scroll_->SetContent(&RectTransform::Of(content));
        grid_ = &area.AddComponent<GridScrollView>();
        grid_->SetColumns(3);
        // Three columns take 3 * 180 + 2 * 10 = 560 units, which fits the 600 wide viewport.
        grid_->SetCellSize({180, 200});
        grid_->SetSpacing({10, 10});
        cell_ = GameObjectTemplate::FromBuilder("Cell", [](const LoadContext&) -> GameObject& {
            GameObject& cell = GameObject::Create("Cell");
            RectTransform::Of(cell);
            cell.AddComponent<NoticeLog>();
            return cell;
        });
        Step();
    }

    // The first callback notes filled indexes in call order, the second counts made objects.
    // Neither record is reset here, so a second call adds to what the first one left.
    void Generate(int count) {
        grid_->Generate(
            count, cell_, [this](int index, GameObject&) { fills_.push_back(index); },
            [this](int, GameObject&) { ++made_; });
    }

    std::vector<int> LiveIndexes() const {
        std::vector<int> indexes;
        for (GameObject* cell : grid_->LiveCells()) {
            indexes.push_back(grid_->IndexOf(*cell));
        }
        return indexes;
    }

    // Half-open: Range(0, 3) gives 0, 1, 2, and from >= to gives an empty list.
    static std::vector<int> Range(int from, int to) {
        std::vector<int> values;
        for (int i = from; i < to; ++i) {
            values.push_back(i);
        }
        return values;
    }

    ScrollRect* scroll_ = nullptr;
    GridScrollView* grid_ = nullptr;
    std::shared_ptr<GameObjectTemplate> cell_;
    std::vector<int> fills_;
    int made_ = 0;
};

TEST_F(GridScrollViewTest, FillsOnlyTheRowsInViewInIndexOrder) {
    Generate(100);
    // At offset 0 the view ends at 1000, inside row 4 (840 to 1050). Rows 0 to 4 and the margin
    // row 5 give 6 * 3 = 18 cells.
    EXPECT_EQ(fills_, Range(0, 18));
    EXPECT_EQ(made_, 18);
    EXPECT_EQ(LiveIndexes(), Range(0, 18));
    // 100 cells need 34 rows, the last holding a single cell; no gap follows it, so the height is
    // 7130.
    EXPECT_FLOAT_EQ(scroll_->Content()->SizeDelta().y, 34 * 200.0f + 33 * 10.0f);
    // Third cell of the second row.
    GameObject& cell = *grid_->LiveCells()[5];
    EXPECT_EQ(RectTransform::Of(cell).AnchoredPosition(), (Vector2{380, -210}));
    EXPECT_EQ(cell.GetComponent<NoticeLog>()->notices, std::vector<std::string>{"in bottom"});
}

TEST_F(GridScrollViewTest, JumpRecyclesTheCellsThatLeaveAndRefillsThem) {
    Generate(100);
    GameObject* first = grid_->LiveCells()[0];
    // Leaves just the refills of the jump in fills_, while made_ goes on counting from Generate.
    fills_.clear();
    grid_->JumpTo(50);  // row 16 on top
    // 50 / 3 = 16 puts the offset at 3360 and the view's end at 4360, in row 20. With margin row
    // 21 the live indexes are 48 to 65, none of which was live before.
    EXPECT_EQ(LiveIndexes(), Range(48, 66));
    EXPECT_EQ(fills_, Range(48, 66));
    EXPECT_EQ(made_, 18) << "every cell is reused";
    EXPECT_FLOAT_EQ(scroll_->Content()->AnchoredPosition().y, 16 * 210.0f);
    EXPECT_EQ(first->GetComponent<NoticeLog>()->notices,
              (std::vector<std::string>{"in bottom", "out top", "in bottom"}));

    // Past the end the content stops at its bottom edge; the last row is live.
    grid_->JumpTo(1000);
    const float height = scroll_->Content()->SizeDelta().y;
    EXPECT_FLOAT_EQ(scroll_->Content()->AnchoredPosition().y, height - 1000.0f);
    EXPECT_EQ(LiveIndexes().back(), 99);
    grid_->JumpTo(-5);
    EXPECT_EQ(LiveIndexes(), Range(0, 18));
}

TEST_F(GridScrollViewTest, FollowsTheContentWhenItIsScrolled) {
    Generate(300);
    scroll_->SetVelocity({0, 4000});
    for (int frame = 0; frame < 20; ++frame) {
        Step();
    }
    const float offset = scroll_->Content()->AnchoredPosition().y;
    // At least one row must have left at the top, or scrolling back could bring none in.
    ASSERT_GT(offset, 210.0f);
    // The rows the view touches, and one more below.
    const int firstRow = static_cast<int>(offset / 210.0f);
    const int lastRow = static_cast<int>((offset + 1000.0f) / 210.0f) + 1;
    // For an offset of 500, firstRow is 2 and lastRow is 7 + 1 = 8, so indexes 6 to 26 are live:
    // 21 cells, the seven rows allowed below.
    EXPECT_EQ(LiveIndexes(), Range(firstRow * 3, (lastRow + 1) * 3));
    EXPECT_LE(made_, 21) << "at most seven rows of cells are ever made";

    // Scrolling back up brings cells in at the top.
    scroll_->SetVelocity({0, -4000});
    Step(3);
    EXPECT_LT(LiveIndexes().front(), firstRow * 3);
    const auto& notices = grid_->LiveCells().front()->GetComponent<NoticeLog>()->notices;
    EXPECT_EQ(notices.back(), "in top");
}

TEST_F(GridScrollViewTest, SmallAndEmptyGridsAndBadInput) {
    Generate(4);
    EXPECT_EQ(LiveIndexes(), Range(0, 4));
    // Generating again replaces the earlier grid, and a count of 0 gives up its made cells too.
    Generate(0);
    EXPECT_TRUE(grid_->LiveCells().empty());
    EXPECT_EQ(grid_->MadeCellCount(), 0);
    grid_->JumpTo(3);  // nothing to show: no effect
    EXPECT_THROW(Generate(-1), ArgumentOutOfRangeException);
    EXPECT_THROW(grid_->Generate(3, nullptr, {}), ArgumentNullException);
    EXPECT_THROW(grid_->SetColumns(0), ArgumentOutOfRangeException);
}

}  // namespace
}  // namespace engine
