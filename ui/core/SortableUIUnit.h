// Gives a view template its sort-order layer: the UI manager places a new screen or popup whose
// object carries one on the layer of this order. Left at 0 it means layer 0, not the default.
#pragma once

#include "engine/base/TypeName.h"
#include "engine/core/Behaviour.h"

namespace ui {

class SortableUIUnit : public engine::Behaviour {
    ENGINE_TYPE_NAME(SortableUIUnit)

public:
    int SortOrder() const { return sortOrder_; }
    void SetSortOrder(int order) { sortOrder_ = order; }

private:
    int sortOrder_ = 0;
};

}  // namespace ui
