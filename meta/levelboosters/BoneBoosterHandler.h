// The bone: finds one pet for the player. It picks a hidden pet, preferring one on screen that the
// level does not keep for last, throws a bone from the HUD's bone widget at it and collects it as
// a bonus find: the pet counts at once and shows found when the bone arrives, 1.25 seconds later.
// The use is done (and `BoneUsedMsg` published) once the bone is on its way. Without the widget,
// a hidden pet, the level's item views or a main camera nothing is thrown; the booster service
// has taken the stock before.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/TypeName.h"
#include "engine/di/Inject.h"
#include "engine/messaging/IPublisher.h"
#include "framework/commands/ICommandExecutor.h"
#include "level/camera/ICameraBorder.h"
#include "level/content/ILevelViewFactory.h"
#include "level/model/ILevelModel.h"
#include "level/view/ItemClickedMsg.h"
#include "meta/boosters/BoosterHandlerBase.h"
#include "meta/boosters/BoosterMessages.h"
#include "ui/core/IUIManager.h"

namespace meta {

class BoneBoosterHandler : public BoosterHandlerBase {
public:
    ENGINE_TYPE_NAME(BoneBoosterHandler)
    static constexpr float COLLECT_DELAY = 1.25f;
    enum class ItemVisibility : std::int32_t { Part = 0, Full = 1, DontCheck = 2 };
    using Inject =
        engine::Inject<ui::IUIManager, level::ILevelModel, level::ICameraBorder, level::ILevelViewFactory,
                       framework::ICommandExecutor, engine::IPublisher<BoneUsedMsg>,
                       engine::IPublisher<level::ItemClickedMsg>, ui::IUIInputSystem>;

    BoneBoosterHandler(std::shared_ptr<ui::IUIManager> uiManager,
                       std::shared_ptr<level::ILevelModel> levelModel,
                       std::shared_ptr<level::ICameraBorder> cameraBorder,
                       std::shared_ptr<level::ILevelViewFactory> levelViewFactory,
                       std::shared_ptr<framework::ICommandExecutor> commandExecutor,
                       std::shared_ptr<engine::IPublisher<BoneUsedMsg>> boneUsedPublisher,
                       std::shared_ptr<engine::IPublisher<level::ItemClickedMsg>> itemClickedPublisher,
                       std::shared_ptr<ui::IUIInputSystem> uiInputSystem);

    meta::BoosterId BoosterId() const override { return meta::BoosterId::Bone; }
    bool CanUse() override { return !levelModel_->GetAllHiddenItemIds().empty(); }

protected:
    engine::Task<> HandleBooster(engine::CancellationToken token, BoosterCost cost) override;

private:
    std::shared_ptr<ui::IUIManager> uiManager_;
    std::shared_ptr<level::ILevelModel> levelModel_;
    std::shared_ptr<level::ICameraBorder> cameraBorder_;
    std::shared_ptr<level::ILevelViewFactory> levelViewFactory_;
    // Held weakly: the executor's registry holds the scope that holds this handler.
    std::weak_ptr<framework::ICommandExecutor> commandExecutor_;
    std::shared_ptr<engine::IPublisher<BoneUsedMsg>> boneUsedPublisher_;
    std::shared_ptr<engine::IPublisher<level::ItemClickedMsg>> itemClickedPublisher_;
    std::vector<std::int32_t> intBuffer_;
};

}  // namespace meta
