// The magnifier: points out one hidden pet. The camera zooms out to the whole level, glides to the
// pet and the pet is highlighted at once; the level line counts the use (and the video that paid
// for it). The booster service has taken the stock before, also when nothing is left to point out
// or the level has no view; disposal stops a use before the highlight.
#pragma once

#include <memory>

#include "engine/base/TypeName.h"
#include "engine/di/Inject.h"
#include "engine/messaging/IPublisher.h"
#include "level/camera/ICameraModel.h"
#include "level/content/ILevelViewFactory.h"
#include "level/model/ILevelModel.h"
#include "meta/boosters/BoosterHandlerBase.h"
#include "meta/boosters/BoosterMessages.h"

namespace meta {

class MagnifierBoosterHandler : public BoosterHandlerBase {
public:
    ENGINE_TYPE_NAME(MagnifierBoosterHandler)
    static constexpr float MOVE_DURATION = 0.2f;
    using Inject = engine::Inject<level::ILevelModel, level::ICameraModel, level::ILevelViewFactory,
                                  engine::IPublisher<MagnifierUsedMsg>, ui::IUIInputSystem>;

    MagnifierBoosterHandler(std::shared_ptr<level::ILevelModel> levelModel,
                            std::shared_ptr<level::ICameraModel> cameraModel,
                            std::shared_ptr<level::ILevelViewFactory> levelViewFactory,
                            std::shared_ptr<engine::IPublisher<MagnifierUsedMsg>> magnifierUsedPublisher,
                            std::shared_ptr<ui::IUIInputSystem> uiInputSystem);

    meta::BoosterId BoosterId() const override { return meta::BoosterId::Magnifier; }
    bool CanUse() override { return levelModel_->HasAnyHiddenNotHighlightedItem(); }

protected:
    engine::Task<> HandleBooster(engine::CancellationToken token, BoosterCost cost) override;

private:
    std::shared_ptr<level::ILevelModel> levelModel_;
    std::shared_ptr<level::ICameraModel> cameraModel_;
    std::shared_ptr<level::ILevelViewFactory> levelViewFactory_;
    std::shared_ptr<engine::IPublisher<MagnifierUsedMsg>> magnifierUsedPublisher_;
};

}  // namespace meta
