// Arranges children in a grid of equal cells, row by row from the top-left, with a flexible
// column count (as many as fit the width) or a fixed column or row count.
#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 CellSize() const { return cellSize_; }
    void SetCellSize(Vector2 size) {
        cellSize_ = size;
        RectTransform::MarkLayoutChanged();
    }
    Vector2 Spacing() const { return spacing_; }
    void SetSpacing(Vector2 spacing) {
        spacing_ = spacing;
        RectTransform::MarkLayoutChanged();
    }
    Constraint GetConstraint() const { return constraint_; }
    void SetConstraint(Constraint constraint, int count = 2);
    int ConstraintCount() const { return constraintCount_; }

    // Columns used for `childCount` children in the current rectangle.
    int ColumnCount(int childCount) const;
    void ArrangeChildren() override;

private:
    Vector2 cellSize_{100.0f, 100.0f};
    Vector2 spacing_;
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 2;
};

}  // namespace engine
