// The view of items of one data class T. Data of another class fails with an argument error
// naming the data's class: the provider named the wrong template for it.
#pragma once

#include <memory>
#include <string>
#include <typeindex>

#include "engine/base/Exceptions.h"
#include "engine/base/StringFormat.h"
#include "engine/base/TypeName.h"
#include "ui/scroll/IItemViewDataTypeConstrain.h"
#include "ui/scroll/ItemView.h"

namespace ui {

// The declared name of a data item's class, for messages.
std::string DataTypeName(const IItemData& data);

template <class T>
class ItemViewTyped : public ItemView, public IItemViewDataTypeConstrain {
public:
    std::type_index DataType() const final { return typeid(T); }

protected:
    ItemViewTyped() = default;

    void UpdateContent(const std::shared_ptr<IItemData>& data) final {
        auto typed = std::dynamic_pointer_cast<T>(data);
        if (!typed) {
            throw engine::ArgumentException(engine::StringFormat::Format(
                engine::CultureInfo::Invariant(), "Data type {0} is not supported by this view",
                data ? DataTypeName(*data) : std::string("null")));
        }
        UpdateContent(*typed);
    }
    virtual void UpdateContent(const T& data) = 0;
};

}  // namespace ui
