// The hidden items of the level being played, their counts and the normalized progress that ends
// a level, the collect and highlight operations and the choices with which boosters and tutorials
// pick an item. Iterating the model yields the items in id order.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/data/LevelData.h"
#include "engine/async/Task.h"
#include "engine/base/TypeName.h"
#include "engine/reactive/Event.h"
#include "engine/reactive/IReadOnlyReactiveProperty.h"
#include "level/config/LevelConfig.h"
#include "level/model/HiddenItemModel.h"

namespace level {

class ILevelModel {
public:
    ENGINE_TYPE_NAME(ILevelModel)
    using ItemList = std::vector<std::shared_ptr<HiddenItemModel>>;
    virtual ~ILevelModel() = default;

    virtual engine::Event<std::int32_t>& OnCollectedStarted() = 0;
    virtual engine::Event<std::int32_t>& OnCollectedFinished() = 0;

    virtual const std::shared_ptr<app::LevelData>& CurrentData() const = 0;
    virtual const std::shared_ptr<const LevelConfig>& CurrentConfig() const = 0;
    virtual std::int32_t LastCollectedItemId() const = 0;

    virtual const engine::IReadOnlyReactiveProperty<float>& NormalizedProgress() const = 0;
    virtual const engine::IReadOnlyReactiveProperty<std::int32_t>& RequiredItemsCount() const = 0;
    virtual const engine::IReadOnlyReactiveProperty<std::int32_t>& CollectedItemsCount() const = 0;

    virtual void Initialize(std::shared_ptr<app::LevelData> data,
                            std::shared_ptr<const LevelConfig> config) = 0;
    // Valid until the next call of this or of GetRandomHiddenItemId, which reuse the list.
    virtual const std::vector<std::int32_t>& GetAllHiddenItemIds() = 0;
    virtual std::vector<std::int32_t> GetLowPriorityItemIds() const = 0;
    // -1 when no item is hidden.
    virtual std::int32_t GetRandomHiddenItemId() = 0;
    virtual engine::Task<> CollectItem(std::int32_t id, float delay) = 0;
    virtual bool HasAnyHiddenNotHighlightedItem() const = 0;
    virtual engine::Task<> HighlightItem(std::int32_t id, float delay) = 0;

    virtual const ItemList& Items() const = 0;
    ItemList::const_iterator begin() const { return Items().begin(); }
    ItemList::const_iterator end() const { return Items().end(); }
};

}  // namespace level
