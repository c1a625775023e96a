/*
 * Runs one magnifier use as a coroutine: it draws a hidden item id from the level model, turns the
 * id into a position through the level's view, drives the camera there, has the model highlight
 * the item, and only then counts and publishes the use. An early return, or a cancellation noticed
 * between the camera moves, therefore leaves neither a count nor a message.
 */
#include "meta/levelboosters/MagnifierBoosterHandler.h"

#include <utility>

#include "engine/base/Exceptions.h"
#include "level/view/HiddenItemsViewController.h"
#include "meta/levelboosters/LevelController.h"

namespace meta {

MagnifierBoosterHandler::MagnifierBoosterHandler(
    std::shared_ptr<level::ILevelModel> levelModel, std::shared_ptr<level::ICameraModel> cameraModel,
    std::shared_ptr<level::ILevelViewFactory> levelViewFactory,
    std::shared_ptr<engine::IPublisher<MagnifierUsedMsg>> magnifierUsedPublisher,
    std::shared_ptr<ui::IUIInputSystem> uiInputSystem)
    : BoosterHandlerBase(std::move(uiInputSystem)),
      levelModel_(std::move(levelModel)),
      cameraModel_(std::move(cameraModel)),
      levelViewFactory_(std::move(levelViewFactory)),
      magnifierUsedPublisher_(std::move(magnifierUsedPublisher)) {
    if (levelModel_ == nullptr || cameraModel_ == nullptr || levelViewFactory_ == nullptr ||
        magnifierUsedPublisher_ == nullptr) {
        throw engine::ArgumentNullException(
            "levelModel, cameraModel, levelViewFactory or magnifierUsedPublisher");
    }
}

engine::Task<> MagnifierBoosterHandler::HandleBooster(engine::CancellationToken token, BoosterCost cost) {
    const std::int32_t id = levelModel_->GetRandomHiddenItemId();
    if (id == -1) {
        co_return;
    }
    level::HiddenItemsViewController* controller = FindLevelController(*levelViewFactory_);
    if (controller == nullptr) {
        co_return;
    }
    // Read before the first await, so the raw controller pointer is not touched after a
    // suspension.
    const engine::Vector3 position = controller->GetItemPosition(id);
    // Copies in the coroutine frame keep the camera, model and publisher alive across the awaits
    // without going through the handler.
    std::shared_ptr<level::ICameraModel> camera = cameraModel_;
    std::shared_ptr<level::ILevelModel> model = levelModel_;
    std::shared_ptr<engine::IPublisher<MagnifierUsedMsg>> publisher = magnifierUsedPublisher_;
    co_await camera->ZoomOutToMax();
    // The camera calls take no token, so cancellation is checked after each of them.
    token.ThrowIfCancellationRequested();
    co_await camera->MoveToPositionWithDuration(position, MOVE_DURATION);
    token.ThrowIfCancellationRequested();
    co_await model->HighlightItem(id, 0.0f);
    // Without current level data the use is still published, just not counted.
    if (model->CurrentData() != nullptr) {
        model->CurrentData()->UseMagnifier(cost == BoosterCost::Ads);
    }
    publisher->Publish(MagnifierUsedMsg(id, cost));
}

}  // namespace meta
