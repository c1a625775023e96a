// A recycling grid inside a vertical scroll area: `Generate` lays out `count` cells in rows of
// `Columns` on the scroll area's content and keeps live only the cells of the rows the viewport
// shows (plus one row of margin). A cell that leaves the view is put aside and reused for the
// next index that comes into view, so a grid of thousands of entries holds a screenful of
// objects. Every time a cell is given an index the fill callback runs with (index, cell); the
// created callback runs once per cell object, when the template makes it.
//
// Components of a cell that implement `IGridScrollCell` hear when the cell comes into or leaves
// the view, with the side of the viewport it crosses. Cells are placed from the top-left of the
// content; the content's height follows the row count. The viewport is the scroll area's.
//
// Layout runs at `Generate`, `JumpTo`, `Refresh` and in late update when the content moved; the
// callbacks may read the grid but must not call `Generate` from inside a fill.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/assets/GameObjectTemplate.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

enum class GridSide { Top, Bottom };

class IGridScrollCell {
public:
    virtual ~IGridScrollCell() = default;
    virtual void OnBecameVisible(GridSide side) = 0;
    virtual void OnBecameInvisible(GridSide side) = 0;
};

class GridScrollView : public Behaviour {
public:
    using CellCallback = std::function<void(int index, GameObject& cell)>;

    int Columns() const { return columns_; }
    void SetColumns(int columns);
    Vector2 CellSize() const { return cellSize_; }
    void SetCellSize(Vector2 size) { cellSize_ = size; }
    Vector2 Spacing() const { return spacing_; }
    void SetSpacing(Vector2 spacing) { spacing_ = spacing; }
    // Space above the first row and below the last, and left of the first column.
    float Padding() const { return padding_; }
    void SetPadding(float padding) { padding_ = padding; }
    ScrollRect* Scroll() const;
    void SetScroll(ScrollRect* scroll) { scroll_ = scroll; }

    // Replaces the grid: the cells made before are destroyed. Throws ArgumentException for a
    // negative count or a missing template, InvalidOperationException without a scroll content.
    void Generate(int count, std::shared_ptr<const GameObjectTemplate> cellTemplate, CellCallback onFill,
                  CellCallback onCreated = {});
    // Scrolls so that the row of `index` is the top row the viewport shows (as far as the content
    // allows); an index outside the grid is clamped into it.
    void JumpTo(int index);
    // Lays the visible cells out again now.
    void Refresh();

    int Count() const { return count_; }
    // The live cells in index order.
    std::vector<GameObject*> LiveCells() const;
    // The index a live cell shows; -1 for any other object.
    int IndexOf(const GameObject& cell) const;
    // Cell objects made since the last `Generate` (live and put aside).
    int MadeCellCount() const { return static_cast<int>(live_.size() + spare_.size()); }

protected:
    void LateUpdate() override;
    void OnDestroy() override;

private:
    float RowStride() const { return cellSize_.y + spacing_.y; }
    int RowCount() const;
    void Layout();
    void Place(GameObject& cell, int index) const;
    void ClearCells();
    static void Notify(GameObject& cell, bool visible, GridSide side);

    Ref<ScrollRect> scroll_;
    int columns_ = 1;
    Vector2 cellSize_{100.0f, 100.0f};
    Vector2 spacing_;
    float padding_ = 0.0f;

    int count_ = 0;
    std::shared_ptr<const GameObjectTemplate> template_;
    CellCallback onFill_;
    CellCallback onCreated_;
    std::map<int, Ref<GameObject>> live_;
    std::vector<Ref<GameObject>> spare_;
    float laidOutAt_ = 0.0f;
    bool laidOut_ = false;
};

}  // namespace engine
