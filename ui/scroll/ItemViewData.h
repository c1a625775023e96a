// The laid-out place of one item in content space (from the content's start edge along the
// scroll axis): its centre and the corners of its box.
#pragma once

#include "engine/core/Vector2.h"

namespace ui {

class ItemViewData {
public:
    ItemViewData(engine::Vector2 position, engine::Vector2 size)
        : min_(position - size / 2.0f), max_(position + size / 2.0f), position_(position) {}

    engine::Vector2 Min() const { return min_; }
    engine::Vector2 Max() const { return max_; }
    engine::Vector2 Position() const { return position_; }

private:
    engine::Vector2 min_;
    engine::Vector2 max_;
    engine::Vector2 position_;
};

}  // namespace ui
