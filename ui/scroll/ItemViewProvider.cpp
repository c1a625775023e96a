/*
 * Hands out and takes back item views through one pool per runtime data class, created on first
 * use. The same lookup serves both directions, so a view returns to the pool that its current data
 * selects.
 */
#include "ui/scroll/ItemViewProvider.h"

#include "engine/base/Exceptions.h"
#include "ui/scroll/ItemViewTyped.h"

namespace ui {

std::string DataTypeName(const IItemData& data) {
    std::string_view name = engine::TypeNames::Find(typeid(data));
    return name.empty() ? std::string("IItemData") : std::string(name);
}

ScrollElementsPool& ItemViewProvider::PoolFor(const IItemData& data, engine::RectTransform& content) {
    // The typeid of a polymorphic reference is the derived class, so subclasses get their own
    // pools. The content matters only when the pool is created; later calls reuse the pool
    // whatever content they pass.
    auto& pool = elementPools_[typeid(data)];
    if (!pool) {
        pool = std::make_unique<ScrollElementsPool>(GetTemplate(data), content.GetGameObject());
    }
    return *pool;
}

ItemView& ItemViewProvider::Provide(const IItemData& dataItem, engine::RectTransform& content) {
    return PoolFor(dataItem, content).Get();
}

void ItemViewProvider::Release(ItemView& item, engine::RectTransform& content) {
    // Without data there is no class to pick a pool by.
    if (!item.Data()) {
        throw engine::InvalidOperationException("Failed to release the item view '" + item.Name() +
                                                "': it shows no data");
    }
    PoolFor(*item.Data(), content).Release(item);
}

ItemView& ItemViewProvider::Peek(const IItemData& data, engine::RectTransform& content) {
    return PoolFor(data, content).Peek();
}

const ScrollElementsPool* ItemViewProvider::PoolOf(std::type_index type) const {
    auto it = elementPools_.find(type);
    return it == elementPools_.end() ? nullptr : it->second.get();
}

}  // namespace ui
