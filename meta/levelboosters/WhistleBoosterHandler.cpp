/*
 * Collects hidden pets one after another for a single whistle. HandleBooster first gathers the
 * items the camera border reports as in view into intBuffer_, draws ids from it at random, and
 * falls back to the model's random hidden item once the buffer is empty. For each id it moves the
 * camera, publishes an item click, awaits the collection and publishes the use.
 * CollectFullyVisible must run before TryGetItemInCameraView, which uses the shared buffer up.
 */
#include "meta/levelboosters/WhistleBoosterHandler.h"

#include <utility>

#include "engine/async/FrameWaits.h"
#include "engine/base/Random.h"
#include "level/hud/GameplayHud.h"
#include "meta/levelboosters/EventWhistleViewModel.h"
#include "meta/levelboosters/ItemChoice.h"
#include "meta/levelboosters/LevelController.h"

namespace meta {

namespace {

// The authored values, used while the balance has no "WhistleBalance".
constexpr float DEFAULT_LIFE_TIME = 10.0f;
constexpr std::int32_t DEFAULT_PETS_FOR_SEARCH = 3;

}  // namespace

// The level model is required, as it is used without a check. The other services stored here may
// be null: the methods test for them and then return early, use fallback values or skip the
// message.
WhistleBoosterHandler::WhistleBoosterHandler(
    std::shared_ptr<level::ILevelModel> levelModel,
    std::shared_ptr<level::ILevelViewFactory> levelViewFactory,
    std::shared_ptr<level::ICameraBorder> cameraBorder, std::shared_ptr<level::ICameraModel> cameraModel,
    std::shared_ptr<ui::IUIManager> uiManager, std::shared_ptr<framework::IBalance> balance,
    std::shared_ptr<engine::IPublisher<WhistleUsedMsg>> whistleUsedPublisher,
    std::shared_ptr<engine::IPublisher<level::ItemClickedMsg>> itemClickedPublisher,
    std::shared_ptr<ui::IUIInputSystem> uiInputSystem)
    : BoosterHandlerBase(std::move(uiInputSystem)),
      levelModel_(std::move(levelModel)),
      levelViewFactory_(std::move(levelViewFactory)),
      cameraBorder_(std::move(cameraBorder)),
      cameraModel_(std::move(cameraModel)),
      uiManager_(std::move(uiManager)),
      balance_(std::move(balance)),
      whistleUsedPublisher_(std::move(whistleUsedPublisher)),
      itemClickedPublisher_(std::move(itemClickedPublisher)) {}

// Inside the class the plain name WhistleBalance means this method, so the balance type is written
// meta::WhistleBalance there. The fallback values replace a missing object as a whole, not single
// missing fields.
WhistleBalance WhistleBoosterHandler::WhistleBalance() const {
    if (balance_ != nullptr) {
        if (auto found = balance_->Get<meta::WhistleBalance>(meta::WhistleBalance::BALANCE_ID)) {
            return *found;
        }
    }
    return meta::WhistleBalance(DEFAULT_LIFE_TIME, DEFAULT_PETS_FOR_SEARCH);
}

EventWhistleViewModel* WhistleBoosterHandler::WhistleBooster() const {
    if (uiManager_ == nullptr) {
        return nullptr;
    }
    return uiManager_->GetWidgetFromScreen<EventWhistleViewModel>(typeid(level::GameplayHud));
}

// The result refers to intBuffer_ itself, so each later draw shortens what the caller sees. It
// needs a camera border, which HandleBooster checks first.
const std::vector<std::int32_t>& WhistleBoosterHandler::CollectFullyVisible(
    level::HiddenItemsViewController& controller) {
    level::ICameraBorder& border = *cameraBorder_;
    CollectOnScreen(
        levelModel_->GetAllHiddenItemIds(),
        [&](std::int32_t id) { return border.IsInCameraView(controller.GetItemBounds(id), true); },
        intBuffer_);
    return intBuffer_;
}

bool WhistleBoosterHandler::TryGetItemInCameraView(std::int32_t& itemId) {
    if (intBuffer_.empty()) {
        itemId = -1;
        return false;
    }
    // This relies on the range leaving out its upper end: with three ids the index is 0, 1 or 2.
    const auto index =
        static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(intBuffer_.size())));
    itemId = intBuffer_[index];
    // Removing the id keeps the same entry from being drawn twice: [4, 7, 9] with index 1 gives 7
    // and leaves [4, 9].
    intBuffer_.erase(intBuffer_.begin() + static_cast<std::ptrdiff_t>(index));
    return true;
}

engine::Task<> WhistleBoosterHandler::HandleBooster(engine::CancellationToken token, BoosterCost cost) {
    level::HiddenItemsViewController* found =
        levelViewFactory_ != nullptr ? FindLevelController(*levelViewFactory_) : nullptr;
    if (found == nullptr || cameraBorder_ == nullptr || cameraModel_ == nullptr) {
        co_return;
    }
    if (levelModel_->GetAllHiddenItemIds().empty()) {
        co_return;
    }
    // The view can be destroyed during the awaits, so the loop tests this reference on each pass
    // instead of relying on `found`.
    const engine::Ref<level::HiddenItemsViewController> controller(found);
    // Visibility is judged once, before the camera moves, so the pets in view at the start are
    // drawn first even after the camera has left them.
    CollectFullyVisible(*found);
    for (std::int32_t attempt = 0; attempt < PetsForSearchCount(); ++attempt) {
        // Once nothing is left to point out or the view is gone, the remaining passes run through
        // without any wait.
        if (!levelModel_->HasAnyHiddenNotHighlightedItem() || !controller) {
            continue;
        }
        std::int32_t id = -1;
        if (!TryGetItemInCameraView(id)) {
            // With three pets to collect and one in view, the first pass takes that one and the
            // other two come from the whole level.
            id = levelModel_->GetRandomHiddenItemId();
        }
        // Type and position are read before the awaits, while the controller is known to exist.
        const level::HiddenItemType type = controller->GetItemType(id);
        const engine::Vector3 position = controller->GetItemPosition(id);
        co_await engine::Delay(BEFORE_MOVE_DELAY, token);
        token.ThrowIfCancellationRequested();
        co_await cameraModel_->MoveToPositionWithDuration(position, MOVE_DURATION);
        token.ThrowIfCancellationRequested();
        // From the click to the closing delay cancellation is not checked, so once a click has
        // been sent its pet is also collected and reported.
        if (itemClickedPublisher_ != nullptr) {
            itemClickedPublisher_->Publish(level::ItemClickedMsg(*levelModel_, id, type, position,
                                                                 level::ItemClickedMsg::Actor::Bonus,
                                                                 level::ItemClickedMsg::Swipe::NoSwipe));
        }
        co_await levelModel_->CollectItem(id, 0.0f);
        if (whistleUsedPublisher_ != nullptr) {
            whistleUsedPublisher_->Publish(WhistleUsedMsg(id, cost));
        }
        co_await engine::Delay(AFTER_COLLECT_DELAY, token);
    }
}

}  // namespace meta
