/*
 * Copies three values of the level model into float properties and offers these to the view under
 * their binding names. After `Construct` the data flows one way, from model to property.
 */
#include "level/hud/LevelProgressViewModel.h"

namespace level {

void LevelProgressViewModel::Construct(std::shared_ptr<ILevelModel> levelProgressModel) {
    levelProgressModel->NormalizedProgress()
        .Subscribe([this](const float& value) { normalizedProgress_.SetValue(value); })
        .AddTo(*this);
    // The callbacks capture `this`, so each subscription is tied to the widget. Whole counts stay
    // exact as floats up to 16,777,216.
    levelProgressModel->RequiredItemsCount()
        .Subscribe([this](const std::int32_t& value) { maxItemsCount_.SetValue(static_cast<float>(value)); })
        .AddTo(*this);
    levelProgressModel->CollectedItemsCount()
        .Subscribe(
            [this](const std::int32_t& value) { collectedItemsCount_.SetValue(static_cast<float>(value)); })
        .AddTo(*this);
}

void LevelProgressViewModel::GatherObservableProperties() {
    AddObservableProperty(NORMALIZED_PROGRESS, normalizedProgress_);
    AddObservableProperty(COLLECTED_ITEMS_COUNT, collectedItemsCount_);
    AddObservableProperty(MAX_ITEMS_COUNT, maxItemsCount_);
}

}  // namespace level
