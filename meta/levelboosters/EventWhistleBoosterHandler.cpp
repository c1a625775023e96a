/*
 * Drives a timed offer from reactive counts. The constructor follows level progress until the
 * start level is reached, then the collected count; `OnFound` filters the counts and starts
 * `TryShowWidget`, which waits, shows the widget, runs `StartTimer` and hides the widget again.
 * `timerValue_` and a few flags hold the offer's state, which `Initialize` and
 * `SetWhistleInActive` reset for a level. A use raises `onBoosterUsed_`, which blocks further
 * offers, before the base handler runs. `Dispose` cancels the token that the delay and the timer
 * share.
 */
#include "meta/levelboosters/EventWhistleBoosterHandler.h"

#include <exception>
#include <utility>

#include "engine/async/FrameWaits.h"
#include "engine/base/Exceptions.h"
#include "engine/core/Time.h"
#include "level/hud/GameplayHud.h"
#include "meta/levelboosters/EventWhistleViewModel.h"
#include "meta/levelboosters/WhistlePopup.h"

namespace meta {

EventWhistleBoosterHandler::EventWhistleBoosterHandler(
    std::shared_ptr<level::ILevelModel> levelModel,
    std::shared_ptr<ads::RemoteConfigProjectSettings> settings,
    std::shared_ptr<level::ILevelProgressProvider> levelProgressProvider,
    std::shared_ptr<level::ILevelViewFactory> levelViewFactory,
    std::shared_ptr<ads::IFreeTimeService> freeTimeService, std::shared_ptr<ui::IUIInputSystem> uiInputSystem,
    std::shared_ptr<level::ICameraBorder> cameraBorder, std::shared_ptr<level::ICameraModel> cameraModel,
    std::shared_ptr<ui::IUIManager> uiManager, std::shared_ptr<framework::IBalance> balance,
    std::shared_ptr<engine::IPublisher<level::ItemClickedMsg>> itemClickedPublisher,
    std::shared_ptr<engine::IPublisher<WhistleUsedMsg>> whistleUsedPublisher)
    : WhistleBoosterHandler(std::move(levelModel), std::move(levelViewFactory), std::move(cameraBorder),
                            std::move(cameraModel), std::move(uiManager), std::move(balance),
                            std::move(whistleUsedPublisher), std::move(itemClickedPublisher),
                            std::move(uiInputSystem)),
      settings_(std::move(settings)),
      freeTimeService_(std::move(freeTimeService)),
      levelProgressProvider_(std::move(levelProgressProvider)) {
    // Without a UI manager there is no widget to offer and no popup; without a free-time service no
    // free time runs.
    if (levelModel_ == nullptr || settings_ == nullptr || levelProgressProvider_ == nullptr) {
        throw engine::ArgumentNullException("levelModel, settings or levelProgressProvider");
    }
    timerValue_.SetValue(0.0f);
    const auto& regularIndex = (*levelProgressProvider_)[level::LevelType::Regular];
    // The setting counts levels from 1 while the progress value is one lower: an index of 4 is
    // tested as level 5, so a start level of 5 subscribes to the finds at once.
    if (!TrySubscribeToShowWidget(regularIndex.Value() + 1)) {
        // Replaced from inside its own callback once the start level is reached.
        disposable_ = regularIndex.SubscribeWithoutInitial(
            [this](const std::int32_t& index) { TrySubscribeToShowWidget(index + 1); });
    }
    // The handler listens to its own event: a use sets `isActivate_`, and `OnFound` then drops
    // finds until `SetWhistleInActive` clears the flag.
    onBoosterUsedSubscription_ = onBoosterUsed_.Subscribe([this] { SetWhistleActive(); });
    // The model pushes its required count first whenever it starts a level, before the level load
    // reaches `Initialize`: until then the settings held are the previous level's.
    levelStartSubscription_ = levelModel_->RequiredItemsCount().SubscribeWithoutInitial(
        [this](const std::int32_t&) { initializedForLevel_ = false; });
}

EventWhistleBoosterHandler::~EventWhistleBoosterHandler() {
    EventWhistleBoosterHandler::Dispose();
}

void EventWhistleBoosterHandler::Dispose() {
    onBoosterUsedSubscription_.Dispose();
    levelStartSubscription_.Dispose();
    WhistleBoosterHandler::Dispose();
    disposable_.Dispose();
    // The destructor calls `Dispose` again after an explicit one, so the source is cancelled only
    // once. Cancelling ends the delay and frame waits, whose coroutines hold this handler as a raw
    // pointer.
    if (!aliveCts_.IsDisposed()) {
        aliveCts_.Cancel();
        aliveCts_.Dispose();
    }
}

// A timer value of 0 marks an offer not yet spent, so the reset here is what lets `OnFound` start
// one in the new level.
void EventWhistleBoosterHandler::Initialize(std::int32_t petsToActivateWhistle) {
    timerValue_.SetValue(0.0f);
    petsToActivate_ = petsToActivateWhistle;
    initializedForLevel_ = true;
}

void EventWhistleBoosterHandler::SetWhistleInActive(const app::LevelData& data) {
    (void)data;
    isActivate_ = false;
}

// Below the start level it changes nothing, so the progress subscription stays and tries again at
// the next index.
bool EventWhistleBoosterHandler::TrySubscribeToShowWidget(std::int32_t currentLevel) {
    if (currentLevel < settings_->LevelToStartWhistle()) {
        return false;
    }
    // `disposable_` holds the progress subscription first and the find subscription later, so the
    // old one is released before the new one takes its place.
    disposable_.Dispose();
    watchingFinds_ = true;
    disposable_ =
        levelModel_->CollectedItemsCount().Subscribe([this](const std::int32_t& count) { OnFound(count); });
    return true;
}

void EventWhistleBoosterHandler::OnFound(std::int32_t count) {
    // The counts a level load pushes before `Initialize` are not judged by another level's settings.
    if (!initializedForLevel_ || isActivate_ || isTimerActive_ || timerValue_.Value() != 0.0f ||
        count < petsToActivate_) {
        return;
    }
    // With 10 pets required, 7 found leaves 3 and may start an offer; 8 found leaves 2 and does
    // not.
    if (levelModel_->RequiredItemsCount().Value() - levelModel_->CollectedItemsCount().Value() > 2 &&
        !aliveCts_.IsDisposed()) {
        TryShowWidget(this, APPEAR_DELAY_SEC, aliveCts_.Token()).Forget();
    }
}

engine::Task<> EventWhistleBoosterHandler::TryShowWidget(EventWhistleBoosterHandler* self, float delay,
                                                         engine::CancellationToken alive) {
    EventWhistleViewModel* widget = self->WhistleBooster();
    if (widget == nullptr || widget->IsActive() ||
        (self->freeTimeService_ != nullptr && self->freeTimeService_->IsWhistleFreeTimeNow())) {
        co_return;
    }
    // The widget can be destroyed during the waits, so it is tested through this `Ref` after the
    // delay and again before hiding.
    const engine::Ref<EventWhistleViewModel> widgetRef(widget);
    const std::int32_t remembered = self->levelModel_->CollectedItemsCount().Value();
    bool ended = false;
    try {
        if (delay > 0.0f) {
            co_await engine::Delay(delay, alive);
        }
    } catch (const engine::OperationCanceledException&) {
        ended = true;
    }
    // A find during the wait drops this attempt; that find started its own.
    if (ended || !widgetRef || widgetRef->IsActive() ||
        self->levelModel_->CollectedItemsCount().Value() != remembered) {
        co_return;
    }
    co_await widgetRef->Show();
    // Awaited, so the hide below comes only once the timer has run out. After a tap `ProcessTap`
    // has already called `Hide` itself.
    co_await StartTimer(self, alive);
    if (alive.IsCancellationRequested()) {
        co_return;
    }
    if (widgetRef) {
        co_await widgetRef->Hide();
    }
}

engine::Task<> EventWhistleBoosterHandler::StartTimer(EventWhistleBoosterHandler* self,
                                                      engine::CancellationToken alive) {
    self->isTimerActive_ = true;
    const float lifeTime = self->LifeTime();
    try {
        // Adds up frame times until the value passes the lifetime. With a lifetime of 10, a value
        // of 9.99 and a frame of 0.02 give 10.01, which ends the loop.
        while (self->timerValue_.Value() <= lifeTime) {
            co_await engine::NextFrame(alive);
            self->timerValue_.SetValue(self->timerValue_.Value() + engine::Time::DeltaTime());
        }
    } catch (const engine::OperationCanceledException&) {
    }
    // A cancelled wait may mean that the handler is gone, so nothing is written to `self` after
    // it.
    if (alive.IsCancellationRequested()) {
        co_return;
    }
    // Cuts off the last frame's overshoot, so observers end on exactly the lifetime.
    self->timerValue_.SetValue(lifeTime);
    self->isTimerActive_ = false;
}

engine::Task<> EventWhistleBoosterHandler::HandleBooster(engine::CancellationToken token, BoosterCost cost) {
    // The local copy keeps the UI manager alive across the waits, since the popup is hidden
    // through it at the very end.
    std::shared_ptr<ui::IUIManager> uiManager = uiManager_;
    if (uiManager == nullptr) {
        co_return;
    }
    co_await uiManager->ShowPopupAsync<WhistlePopup>();
    WhistlePopup* popup = nullptr;
    if (token.IsCancellationRequested() || !uiManager->TryGetPopup(popup)) {
        co_return;
    }
    const engine::Ref<WhistlePopup> popupRef(popup);
    // Raised only once the popup is really there: a use that stops earlier does not end the
    // level's offers.
    onBoosterUsed_.Raise();
    co_await popupRef->PlayWhistleHideAnimation();
    token.ThrowIfCancellationRequested();
    // The base handler is awaited under the popup, which is hidden only after it has finished.
    co_await WhistleBoosterHandler::HandleBooster(token, cost);
    co_await uiManager->HidePopupAsync<WhistlePopup>();
}

}  // namespace meta
