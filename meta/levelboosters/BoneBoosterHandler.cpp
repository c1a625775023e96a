/*
 * Turns one bone use into a throw at a hidden pet and a find. The handler looks up the HUD's bone
 * widget, the hidden pets and the level's item views, picks a target and reads its type, position
 * and screen point before anything changes. These go into the command's data: the start callback
 * reports and collects the pet, and the handler publishes the use after the command's task
 * completes. Leaving early at one of the checks throws and publishes nothing.
 */
#include "meta/levelboosters/BoneBoosterHandler.h"

#include <utility>

#include "engine/base/Exceptions.h"
#include "engine/world/Camera.h"
#include "level/hud/GameplayHud.h"
#include "meta/levelboosters/BoneBoosterViewModel.h"
#include "meta/levelboosters/ItemChoice.h"
#include "meta/levelboosters/LevelController.h"
#include "meta/levelboosters/UseBoneBoosterCommand.h"

namespace meta {

BoneBoosterHandler::BoneBoosterHandler(
    std::shared_ptr<ui::IUIManager> uiManager, std::shared_ptr<level::ILevelModel> levelModel,
    std::shared_ptr<level::ICameraBorder> cameraBorder,
    std::shared_ptr<level::ILevelViewFactory> levelViewFactory,
    std::shared_ptr<framework::ICommandExecutor> commandExecutor,
    std::shared_ptr<engine::IPublisher<BoneUsedMsg>> boneUsedPublisher,
    std::shared_ptr<engine::IPublisher<level::ItemClickedMsg>> itemClickedPublisher,
    std::shared_ptr<ui::IUIInputSystem> uiInputSystem)
    : BoosterHandlerBase(std::move(uiInputSystem)),
      uiManager_(std::move(uiManager)),
      levelModel_(std::move(levelModel)),
      cameraBorder_(std::move(cameraBorder)),
      levelViewFactory_(std::move(levelViewFactory)),
      commandExecutor_(std::move(commandExecutor)),
      boneUsedPublisher_(std::move(boneUsedPublisher)),
      itemClickedPublisher_(std::move(itemClickedPublisher)) {
    // The executor is kept weakly, so a null argument shows up here as an expired pointer; a live
    // one is still owned by the parameter while this runs.
    if (uiManager_ == nullptr || levelModel_ == nullptr || cameraBorder_ == nullptr ||
        levelViewFactory_ == nullptr || commandExecutor_.expired() || boneUsedPublisher_ == nullptr ||
        itemClickedPublisher_ == nullptr) {
        throw engine::ArgumentNullException("a service of the bone booster");
    }
}

engine::Task<> BoneBoosterHandler::HandleBooster(engine::CancellationToken token, BoosterCost cost) {
    (void)token;
    BoneBoosterViewModel* found =
        uiManager_->GetWidgetFromScreen<BoneBoosterViewModel>(typeid(level::GameplayHud));
    if (found == nullptr) {
        co_return;
    }
    const std::vector<std::int32_t> hidden = levelModel_->GetAllHiddenItemIds();
    level::HiddenItemsViewController* controller = FindLevelController(*levelViewFactory_);
    if (hidden.empty() || controller == nullptr) {
        co_return;
    }
    const std::vector<std::int32_t> low = levelModel_->GetLowPriorityItemIds();
    level::ICameraBorder& border = *cameraBorder_;
    // Needs at least one hidden pet, which the check above ensures. Visibility is judged by the
    // item's bounds, not by the screen point computed below.
    const std::int32_t itemId = ChooseBoneTarget(
        hidden, low,
        [&](std::int32_t id) { return border.IsInCameraView(controller->GetItemBounds(id), false); },
        intBuffer_);
    const level::HiddenItemType itemType = controller->GetItemType(itemId);
    const engine::Vector3 itemWorldPosition = controller->GetItemPosition(itemId);
    engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr) {
        co_return;
    }
    const engine::Vector3 screenPoint = camera->WorldToScreenPoint(itemWorldPosition);
    // The start callback checks this reference before it touches the widget, since the HUD can be
    // gone by then.
    const engine::Ref<BoneBoosterViewModel> widget(found);
    // Read once, so that the callback and the animation choice agree: a resting bone is hidden and
    // the thrown one skips its show, otherwise the thrown bone shows itself first.
    const bool isBoneActive = found->IsBoneActive();
    std::shared_ptr<level::ILevelModel> model = levelModel_;
    std::shared_ptr<engine::IPublisher<level::ItemClickedMsg>> itemClicked = itemClickedPublisher_;
    std::shared_ptr<engine::IPublisher<BoneUsedMsg>> boneUsed = boneUsedPublisher_;
    UseBoneBoosterData data;
    // Captures copies and no `this`, so the callback does not depend on the handler's lifetime.
    data.OnStarted = [widget, isBoneActive, model, itemClicked, itemId, itemType, itemWorldPosition] {
        if (isBoneActive) {
            if (BoneBoosterViewModel* alive = widget.Get()) {
                alive->HideBone();
            }
        }
        itemClicked->Publish(level::ItemClickedMsg(*model, itemId, itemType, itemWorldPosition,
                                                   level::ItemClickedMsg::Actor::Bonus,
                                                   level::ItemClickedMsg::Swipe::NoSwipe));
        // Not awaited: the collect delay runs beside the flight. The click message goes out first,
        // before the pet is collected.
        model->CollectItem(itemId, COLLECT_DELAY).Forget();
    };
    data.WithAnimation = !isBoneActive;
    data.From = found->BoneSpawnParent();
    data.To = {screenPoint.x, screenPoint.y};
    // The local shared pointer keeps the executor alive across the await.
    std::shared_ptr<framework::ICommandExecutor> executor = commandExecutor_.lock();
    if (executor == nullptr) {
        co_return;
    }
    co_await executor->ExecuteAsync<UseBoneBoosterCommand, UseBoneBoosterData>(std::move(data));
    boneUsed->Publish(BoneUsedMsg(itemId, cost));
}

}  // namespace meta
