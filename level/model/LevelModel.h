// The level model of the game scope, re-initialized for every level load and restart. It writes
// found and highlighted ids straight into the level line's progress record, so the saved record
// follows the model. The collected count moves before an item is marked found: a count observer
// that sees the level complete (the win trigger) runs while the item's `IsFound` is still false.
//
// The collect events live in a core shared with running collects, so a collect whose delay ends
// after the next `Initialize` (or after the model is gone) still raises its late
// `OnCollectedFinished` without touching freed state.
#pragma once

#include <memory>

#include "engine/reactive/Disposable.h"
#include "engine/reactive/ReactiveProperty.h"
#include "level/model/ILevelModel.h"

namespace level {

class LevelModel : public ILevelModel {
public:
    ENGINE_TYPE_NAME(LevelModel)
    LevelModel();
    ~LevelModel() override;
    LevelModel(const LevelModel&) = delete;
    LevelModel& operator=(const LevelModel&) = delete;

    engine::Event<std::int32_t>& OnCollectedStarted() override { return events_->started; }
    engine::Event<std::int32_t>& OnCollectedFinished() override { return events_->finished; }

    const std::shared_ptr<app::LevelData>& CurrentData() const override { return currentData_; }
    const std::shared_ptr<const LevelConfig>& CurrentConfig() const override { return currentConfig_; }
    std::int32_t LastCollectedItemId() const override { return lastCollectedItemId_; }

    const engine::IReadOnlyReactiveProperty<float>& NormalizedProgress() const override {
        return normalizedProgress_;
    }
    const engine::IReadOnlyReactiveProperty<std::int32_t>& RequiredItemsCount() const override {
        return requiredItemsCount_;
    }
    const engine::IReadOnlyReactiveProperty<std::int32_t>& CollectedItemsCount() const override {
        return collectedItemsCount_;
    }

    void Initialize(std::shared_ptr<app::LevelData> data, std::shared_ptr<const LevelConfig> config) override;
    const std::vector<std::int32_t>& GetAllHiddenItemIds() override;
    std::vector<std::int32_t> GetLowPriorityItemIds() const override;
    std::int32_t GetRandomHiddenItemId() override;
    engine::Task<> CollectItem(std::int32_t id, float delay) override;
    bool HasAnyHiddenNotHighlightedItem() const override;
    engine::Task<> HighlightItem(std::int32_t id, float delay) override;

    const ItemList& Items() const override { return items_; }

    void Dispose();

private:
    struct Events {
        engine::Event<std::int32_t> started;
        engine::Event<std::int32_t> finished;
    };

    static engine::Task<> RunCollect(std::shared_ptr<Events> events, std::shared_ptr<HiddenItemModel> item,
                                     float delay);
    bool InRange(std::int32_t id) const { return id >= 0 && id < static_cast<std::int32_t>(items_.size()); }
    app::LevelProgressData& Progress();
    bool IsHidden(std::int32_t id) const { return items_[static_cast<std::size_t>(id)]->IsHidden(); }

    std::shared_ptr<Events> events_ = std::make_shared<Events>();
    engine::ReactiveProperty<float> normalizedProgress_{0.0f};
    engine::ReactiveProperty<std::int32_t> requiredItemsCount_{0};
    engine::ReactiveProperty<std::int32_t> collectedItemsCount_{0};
    ItemList items_;
    std::vector<std::int32_t> idBuffer_;
    engine::Disposable progressSubscription_;
    std::shared_ptr<app::LevelData> currentData_;
    std::shared_ptr<const LevelConfig> currentConfig_;
    std::int32_t lastCollectedItemId_ = -1;
};

}  // namespace level
