/*
 * Turns the scroll offset of the content into a range of cell indices and keeps objects for that
 * range alone. Generate sizes the content and runs the first Layout; after that LateUpdate runs it
 * again when the offset differs from the one last laid out. Layout first moves cells outside the
 * range from the live map to the spare list, then fills the gaps in the range from the spares, and
 * instantiates the template when they run out. Without a template or a scroll content it does
 * nothing.
 */
#include "engine/ui/GridScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void GridScrollView::SetColumns(int columns) {
    if (columns < 1) {
        throw ArgumentOutOfRangeException("A grid has at least one column", "columns");
    }
    columns_ = columns;
}

ScrollRect* GridScrollView::Scroll() const {
    // An assigned scroll area wins; otherwise the one on this object is used.
    if (scroll_) {
        return scroll_.Get();
    }
    return GetGameObject().GetComponent<ScrollRect>();
}

int GridScrollView::RowCount() const {
    // Rounds up so that a partly filled last row counts: 10 cells in 3 columns make 4 rows.
    // SetColumns keeps the divisor at 1 or more.
    return (count_ + columns_ - 1) / columns_;
}

void GridScrollView::Generate(int count, std::shared_ptr<const GameObjectTemplate> cellTemplate,
                              CellCallback onFill, CellCallback onCreated) {
    if (count < 0) {
        throw ArgumentOutOfRangeException("A grid cannot hold a negative number of cells", "count");
    }
    if (cellTemplate == nullptr) {
        throw ArgumentNullException("cellTemplate");
    }
    // The checks come before ClearCells, so a call that throws leaves the previous grid as it was.
    ScrollRect* scroll = Scroll();
    if (scroll == nullptr || scroll->Content() == nullptr) {
        throw InvalidOperationException("Failed to generate the grid '" + GetGameObject().Name() +
                                        "': it has no scroll area with a content");
    }
    ClearCells();
    count_ = count;
    template_ = std::move(cellTemplate);
    onFill_ = std::move(onFill);
    onCreated_ = std::move(onCreated);

    RectTransform* content = scroll->Content();
    const int rows = RowCount();
    // Gaps lie only between rows: 4 rows of 100 with spacing 10 and padding 10 take 20 + 400 + 30
    // = 450.
    const float height = rows == 0 ? 0.0f : 2.0f * padding_ + rows * cellSize_.y + (rows - 1) * spacing_.y;
    content->SetPlacement({0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, height}, {0.0f, 0.0f});
    Layout();
}

void GridScrollView::JumpTo(int index) {
    ScrollRect* scroll = Scroll();
    if (scroll == nullptr || scroll->Content() == nullptr || count_ == 0) {
        return;
    }
    index = std::clamp(index, 0, count_ - 1);
    RectTransform* content = scroll->Content();
    RectTransform* view = scroll->Viewport();
    const float viewHeight = view != nullptr ? view->GetRect().height : 0.0f;
    const float maxOffset = std::max(0.0f, content->SizeDelta().y - viewHeight);
    // With 3 columns, padding 10 and a stride of 110, index 7 is in row 2 and gives offset 230.
    // The upper bound stops the last rows from being pulled above the bottom of the viewport.
    const float offset = std::clamp(padding_ + (index / columns_) * RowStride(), 0.0f, maxOffset);
    scroll->StopMovement();
    content->SetAnchoredPosition({content->AnchoredPosition().x, offset});
    Layout();
}

void GridScrollView::Refresh() {
    Layout();
}

void GridScrollView::LateUpdate() {
    ScrollRect* scroll = Scroll();
    if (template_ == nullptr || scroll == nullptr || scroll->Content() == nullptr) {
        return;
    }
    if (!laidOut_ || scroll->Content()->AnchoredPosition().y != laidOutAt_) {
        Layout();
    }
}

void GridScrollView::Layout() {
    ScrollRect* scroll = Scroll();
    if (template_ == nullptr || scroll == nullptr || scroll->Content() == nullptr) {
        return;
    }
    RectTransform* content = scroll->Content();
    RectTransform* view = scroll->Viewport();
    const float offset = content->AnchoredPosition().y;
    const float viewHeight = view != nullptr ? view->GetRect().height : 0.0f;
    laidOutAt_ = offset;
    laidOut_ = true;

    // The index range of the rows that touch the viewport, one row of margin below.
    int first = 0;
    int end = 0;
    // A stride of zero or less would break the divisions below; the range then stays empty and the
    // live cells are put aside.
    if (count_ > 0 && RowStride() > 0.0f) {
        // With no padding, stride 110, offset 220 and a viewport of 300, the first row is 2 and
        // the last is 4 + 1 = 5; 3 columns then give indices 6 up to but not including 18.
        // Scrolling past the top gives negative rows, which the clamp brings back to 0.
        const int firstRow = static_cast<int>(std::floor((offset - padding_) / RowStride()));
        const int lastRow = static_cast<int>(std::floor((offset + viewHeight - padding_) / RowStride())) + 1;
        first = std::clamp(firstRow, 0, RowCount()) * columns_;
        end = std::min(count_, std::clamp(lastRow + 1, 0, RowCount()) * columns_);
    }

    // Indices are collected first because erasing from the map inside the loop over it would
    // invalidate the iterator. Entries whose object is gone are collected too, so their index can
    // be filled again.
    std::vector<int> leaving;
    for (const auto& [index, cell] : live_) {
        if (index < first || index >= end || !cell) {
            leaving.push_back(index);
        }
    }
    for (int index : leaving) {
        Ref<GameObject> cell = live_[index];
        live_.erase(index);
        if (!cell) {
            continue;
        }
        // Listeners hear of it while the cell has not yet been deactivated here.
        Notify(*cell, false, index < first ? GridSide::Top : GridSide::Bottom);
        cell->SetActive(false);
        spare_.push_back(cell);
    }
    // A cell comes in at the top when it lies above the cells that stay; into an empty view (a
    // first fill or a jump) cells come in from the bottom.
    const int lowestLive = live_.empty() ? -1 : live_.begin()->first;
    // The lowest live index is taken once, before cells are added. If cells 6 to 11 stayed and the
    // range now starts at 3, then 3, 4 and 5 all count as coming in at the top; reading it again
    // after adding 3 would turn 4 and 5 into bottom ones.
    for (int index = first; index < end; ++index) {
        if (live_.count(index) != 0) {
            continue;
        }
        GameObject* cell = nullptr;
        // A spare may have been destroyed meanwhile, so empty references are dropped until a
        // usable one turns up.
        while (cell == nullptr && !spare_.empty()) {
            cell = spare_.back().Get();
            spare_.pop_back();
        }
        bool made = false;
        if (cell == nullptr) {
            cell = &template_->Instantiate(&content->GetGameObject());
            made = true;
        }
        // The cell is recorded and placed before the callbacks run, so IndexOf already finds it
        // from inside them.
        live_[index] = cell;
        Place(*cell, index);
        cell->SetActive(true);
        if (made && onCreated_) {
            onCreated_(index, *cell);
        }
        if (onFill_) {
            onFill_(index, *cell);
        }
        Notify(*cell, true, index < lowestLive ? GridSide::Top : GridSide::Bottom);
    }
}

void GridScrollView::Place(GameObject& cell, int index) const {
    const int row = index / columns_;
    const int column = index % columns_;
    // Y is negative because rows run down from the top-left anchor. Index 7 in 3 columns, with
    // cells of 100, spacing 10 and padding 10, lands at (120, -230), which matches the offset
    // JumpTo scrolls to.
    const Vector2 position{padding_ + column * (cellSize_.x + spacing_.x), -(padding_ + row * RowStride())};
    RectTransform::Of(cell).SetPlacement({0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}, cellSize_, position);
}

std::vector<GameObject*> GridScrollView::LiveCells() const {
    std::vector<GameObject*> cells;
    cells.reserve(live_.size());
    for (const auto& entry : live_) {
        if (entry.second) {
            cells.push_back(entry.second.Get());
        }
    }
    return cells;
}

int GridScrollView::IndexOf(const GameObject& cell) const {
    for (const auto& [index, live] : live_) {
        if (live.Get() == &cell) {
            return index;
        }
    }
    return -1;
}

void GridScrollView::Notify(GameObject& cell, bool visible, GridSide side) {
    for (IGridScrollCell* listener : cell.GetComponents<IGridScrollCell>()) {
        if (visible) {
            listener->OnBecameVisible(side);
        } else {
            listener->OnBecameInvisible(side);
        }
    }
}

void GridScrollView::ClearCells() {
    // Both containers are emptied before the first Destroy call, so the grid no longer refers to
    // the cells by then. Listeners get no OnBecameInvisible here.
    std::vector<Ref<GameObject>> cells = std::move(spare_);
    spare_.clear();
    for (auto& entry : live_) {
        cells.push_back(entry.second);
    }
    live_.clear();
    for (Ref<GameObject>& cell : cells) {
        if (cell) {
            Object::Destroy(cell.Get());
        }
    }
    laidOut_ = false;
}

void GridScrollView::OnDestroy() {
    // Drops the references without destroying the cells. Resetting the template also makes later
    // Layout calls return early.
    live_.clear();
    spare_.clear();
    template_.reset();
    onFill_ = nullptr;
    onCreated_ = nullptr;
}

}  // namespace engine
