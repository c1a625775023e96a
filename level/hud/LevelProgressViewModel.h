// The HUD's found-pets progress: the normalized progress and the two counts of the level model,
// as floats for the bar and its "found / to find" text. It follows the model for as long as the
// widget lives, between levels too.
#pragma once

#include <memory>

#include "engine/base/TypeName.h"
#include "engine/reactive/ReactiveProperty.h"
#include "framework/di/IInjectableComponent.h"
#include "level/model/ILevelModel.h"
#include "ui/core/UIWidget.h"

namespace level {

class LevelProgressViewModel : public ui::UIWidget, public framework::IInjectableComponent {
    ENGINE_TYPE_NAME(LevelProgressViewModel)
public:
    static constexpr const char* NORMALIZED_PROGRESS = "normalizedProgress";
    static constexpr const char* COLLECTED_ITEMS_COUNT = "collectedItemsCount";
    static constexpr const char* MAX_ITEMS_COUNT = "maxItemsCount";

    ENGINE_INJECT_CONSTRUCT(ILevelModel)
    void Construct(std::shared_ptr<ILevelModel> levelProgressModel);

    const engine::IReadOnlyReactiveProperty<float>& NormalizedProgress() const { return normalizedProgress_; }
    const engine::IReadOnlyReactiveProperty<float>& CollectedItemsCount() const {
        return collectedItemsCount_;
    }
    const engine::IReadOnlyReactiveProperty<float>& MaxItemsCount() const { return maxItemsCount_; }

protected:
    void GatherObservableProperties() override;
    void GatherBindableMethods() override {}

private:
    engine::ReactiveProperty<float> normalizedProgress_{0.0f};
    engine::ReactiveProperty<float> collectedItemsCount_{0.0f};
    engine::ReactiveProperty<float> maxItemsCount_{0.0f};
};

}  // namespace level
