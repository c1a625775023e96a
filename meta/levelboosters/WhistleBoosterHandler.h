// The whistle: calls several pets at once. One use collects "WhistleBalance"'s count of hidden
// pets one after the other, first the pets fully on screen when the use starts (each once, in
// random order), then the level model's choice; for each the camera glides to the pet and the pet
// is collected as a bonus find. Attempts beyond the hidden pets do nothing. Disposal stops a use
// after its current wait or camera move; pets collected before stay collected.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/TypeName.h"
#include "engine/messaging/IPublisher.h"
#include "framework/balance/IBalance.h"
#include "level/camera/ICameraBorder.h"
#include "level/camera/ICameraModel.h"
#include "level/content/ILevelViewFactory.h"
#include "level/model/ILevelModel.h"
#include "level/view/HiddenItemsViewController.h"
#include "level/view/ItemClickedMsg.h"
#include "meta/boosters/BoosterHandlerBase.h"
#include "meta/boosters/BoosterMessages.h"
#include "meta/levelboosters/WhistleBalance.h"
#include "ui/core/IUIManager.h"

namespace meta {

class EventWhistleViewModel;

class WhistleBoosterHandler : public BoosterHandlerBase {
public:
    ENGINE_TYPE_NAME(WhistleBoosterHandler)
    static constexpr float BEFORE_MOVE_DELAY = 0.25f;
    static constexpr float MOVE_DURATION = 0.4f;
    static constexpr float AFTER_COLLECT_DELAY = 0.3f;

    meta::BoosterId BoosterId() const override { return meta::BoosterId::Whistle; }
    bool CanUse() override { return levelModel_->HasAnyHiddenNotHighlightedItem(); }

    // The balance object, read on every access; the authored values stand in while it is missing.
    meta::WhistleBalance WhistleBalance() const;
    std::int32_t PetsForSearchCount() const { return WhistleBalance().PetsForSearchCount(); }
    // The offer's widget on the HUD, or null.
    EventWhistleViewModel* WhistleBooster() const;

    // The candidates a use would start with: the hidden pets fully on screen, in id order.
    const std::vector<std::int32_t>& CollectFullyVisible(level::HiddenItemsViewController& controller);

protected:
    WhistleBoosterHandler(std::shared_ptr<level::ILevelModel> levelModel,
                          std::shared_ptr<level::ILevelViewFactory> levelViewFactory,
                          std::shared_ptr<level::ICameraBorder> cameraBorder,
                          std::shared_ptr<level::ICameraModel> cameraModel,
                          std::shared_ptr<ui::IUIManager> uiManager,
                          std::shared_ptr<framework::IBalance> balance,
                          std::shared_ptr<engine::IPublisher<WhistleUsedMsg>> whistleUsedPublisher,
                          std::shared_ptr<engine::IPublisher<level::ItemClickedMsg>> itemClickedPublisher,
                          std::shared_ptr<ui::IUIInputSystem> uiInputSystem);

    engine::Task<> HandleBooster(engine::CancellationToken token, BoosterCost cost) override;

    std::shared_ptr<level::ILevelModel> levelModel_;
    std::shared_ptr<level::ILevelViewFactory> levelViewFactory_;
    std::shared_ptr<level::ICameraBorder> cameraBorder_;
    std::shared_ptr<level::ICameraModel> cameraModel_;
    std::shared_ptr<ui::IUIManager> uiManager_;
    std::shared_ptr<framework::IBalance> balance_;

private:
    bool TryGetItemInCameraView(std::int32_t& itemId);

    std::shared_ptr<engine::IPublisher<WhistleUsedMsg>> whistleUsedPublisher_;
    std::shared_ptr<engine::IPublisher<level::ItemClickedMsg>> itemClickedPublisher_;
    std::vector<std::int32_t> intBuffer_;
};

}  // namespace meta
