/*
 * Places children in equal cells, left to right and then down, by turning each child's position in
 * the list into a column and a row.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void GridLayoutGroup::SetConstraint(Constraint constraint, int count) {
    constraint_ = constraint;
    constraintCount_ = std::max(1, count);
    RectTransform::MarkLayoutChanged();
}

int GridLayoutGroup::ColumnCount(int childCount) const {
    if (childCount <= 0) {
        return 0;
    }
    switch (constraint_) {
        case Constraint::FixedColumnCount:
            return constraintCount_;
        case Constraint::FixedRowCount:
            // Rounds up so that the rows stay within the count: 7 children in 3 rows give (7 + 2)
            // / 3 = 3 columns.
            return (childCount + constraintCount_ - 1) / constraintCount_;
        case Constraint::Flexible:
            break;
    }
    const RectTransform* own = GetComponent<RectTransform>();
    float width = own != nullptr ? own->GetRect().width - Padding().left - Padding().right : 0.0f;
    float step = cellSize_.x + spacing_.x;
    // n cells need n - 1 gaps, so one spacing is added to the width first: width 320, cells of 100
    // and spacing 10 give 330 / 110 = 3.
    int fit = step > 0.0f ? static_cast<int>(std::floor((width + spacing_.x) / step)) : 1;
    return std::clamp(fit, 1, childCount);
}

void GridLayoutGroup::ArrangeChildren() {
    std::vector<RectTransform*> children = Children();
    // No children gives 0 columns, but then the loop that divides by it does not run.
    int columns = ColumnCount(static_cast<int>(children.size()));
    for (std::size_t i = 0; i < children.size(); ++i) {
        int column = static_cast<int>(i) % columns;
        int row = static_cast<int>(i) / columns;
        Place(*children[i], Padding().left + static_cast<float>(column) * (cellSize_.x + spacing_.x),
              Padding().top + static_cast<float>(row) * (cellSize_.y + spacing_.y), cellSize_);
    }
}

}  // namespace engine
