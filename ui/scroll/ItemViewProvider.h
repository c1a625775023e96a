// Hands out item views by the runtime class of the data, one pool per class, and takes them back
// into the pool of the data they show at that moment. A concrete provider names the template.
#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>

#include "engine/assets/GameObjectTemplate.h"
#include "engine/base/TypeName.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/RectTransform.h"
#include "ui/scroll/IItemData.h"
#include "ui/scroll/ItemView.h"
#include "ui/scroll/ScrollElementsPool.h"

namespace ui {

class ItemViewProvider : public engine::Behaviour {
    ENGINE_TYPE_NAME(ItemViewProvider)

public:
    ItemView& Provide(const IItemData& dataItem, engine::RectTransform& content);
    void Release(ItemView& item, engine::RectTransform& content);
    // A view of the data's kind, for its size (see ScrollElementsPool::Peek).
    ItemView& Peek(const IItemData& data, engine::RectTransform& content);

    const ScrollElementsPool* PoolOf(std::type_index type) const;

protected:
    ItemViewProvider() = default;

    virtual std::shared_ptr<const engine::GameObjectTemplate> GetTemplate(const IItemData& dataItem) = 0;

private:
    ScrollElementsPool& PoolFor(const IItemData& data, engine::RectTransform& content);

    std::unordered_map<std::type_index, std::unique_ptr<ScrollElementsPool>> elementPools_;
};

}  // namespace ui
