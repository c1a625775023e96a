// A data item of a recycling scroll view. Its runtime class picks the item's view template and
// the pool its views come from; data classes name themselves with ENGINE_TYPE_NAME.
#pragma once

namespace ui {

class IItemData {
public:
    virtual ~IItemData() = default;
};

}  // namespace ui
