/*
 * Stores the data and index before UpdateContent runs, so an override can already read both.
 */
#include "ui/scroll/ItemView.h"

namespace ui {

engine::Vector2 ItemView::Size() const {
    engine::Rect rect = Rect().GetRect();
    return {rect.width, rect.height};
}

void ItemView::Initialize(std::shared_ptr<IItemData> data, int index) {
    data_ = std::move(data);
    index_ = index;
    UpdateContent(data_);
}

}  // namespace ui
