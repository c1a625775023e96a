// A view that shows data of one class only.
#pragma once

#include <typeindex>

namespace ui {

class IItemViewDataTypeConstrain {
public:
    virtual ~IItemViewDataTypeConstrain() = default;
    virtual std::type_index DataType() const = 0;
};

}  // namespace ui
