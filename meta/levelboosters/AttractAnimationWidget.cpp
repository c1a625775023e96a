/*
 * Plays an attracting animation whenever the player has gone a while without finding a pet, and
 * repeats it until the next find. A level start or a find restarts a single cancellable timer; the
 * find that completes the level only stops it. Each round waits out a delay, then holds the
 * animation back while a pinch is still recent. The delay is kept on the widget between timers, so
 * the level's first delay applies until the animation has played once and the other delay after
 * that.
 */
#include "meta/levelboosters/AttractAnimationWidget.h"

#include <exception>
#include <utility>

#include "engine/async/FrameWaits.h"
#include "engine/base/Exceptions.h"
#include "engine/core/Time.h"
#include "engine/world/Gestures.h"

namespace meta {

void AttractAnimationWidget::Construct(
    std::shared_ptr<engine::ISubscriber<StartLevelMsg>> levelStartSubscriber,
    std::shared_ptr<level::ILevelConfigProvider> levelConfigProvider,
    std::shared_ptr<level::ILevelModel> levelModel, std::shared_ptr<framework::IBalance> balance) {
    (void)levelConfigProvider;
    levelStartSubscriber_ = std::move(levelStartSubscriber);
    levelModel_ = std::move(levelModel);
    if (balance != nullptr) {
        if (auto found =
                balance->Get<MagnifierBoosterAttractSettings>(MagnifierBoosterAttractSettings::BALANCE_ID)) {
            settings_ = *found;
        }
    }
    // Must come last: it subscribes only if the model and the subscriber are already stored.
    AddAttractingAnimation();
}

// Subscribes only when the animation, the model and the subscriber are all present, so the
// handlers below use the model without a null check.
void AttractAnimationWidget::AddAttractingAnimation() {
    if (!attractAnimation || levelModel_ == nullptr || levelStartSubscriber_ == nullptr) {
        return;
    }
    tracking_ = true;
    levelModel_->CollectedItemsCount()
        .Subscribe([this](const std::int32_t& count) { OnPetFound(count); })
        .AddTo(*this);
    levelStartSubscriber_->Subscribe([this](const StartLevelMsg& msg) { LevelStart(msg); }).AddTo(*this);
}

void AttractAnimationWidget::Update() {
    ui::UIWidget::Update();
    // One finger is a tap or a plain drag; only a pinch counts as handling the camera.
    if (tracking_ && engine::Gestures::FingerCount() > 1) {
        lastDragTimestamp_ = engine::Time::TimeSinceStart();
    }
}

void AttractAnimationWidget::OnDestroy() {
    if (!attractionDelay_.IsDisposed()) {
        attractionDelay_.Cancel();
    }
    ui::UIWidget::OnDestroy();
}

void AttractAnimationWidget::LevelStart(const StartLevelMsg& msg) {
    (void)msg;
    InitLevelConfig();
    StartAttractionTimer();
}

void AttractAnimationWidget::InitLevelConfig() {
    const auto& config = levelModel_->CurrentConfig();
    isHard_ = config != nullptr && config->IsHard();
    attractionDelaySec_ = settings_.GetFirstDelayInLevel(isHard_);
    // The level start counts as a touch, so the quiet span is measured from here until the first
    // pinch.
    lastDragTimestamp_ = engine::Time::TimeSinceStart();
}

bool AttractAnimationWidget::HasLevel() const {
    return levelModel_->CurrentConfig() != nullptr;
}

void AttractAnimationWidget::OnPetFound(std::int32_t count) {
    (void)count;
    attractionDelay_.Cancel();
    // With 10 required, the 9th find starts a new timer and the 10th leaves none running.
    if (HasLevel() &&
        levelModel_->CollectedItemsCount().Value() < levelModel_->RequiredItemsCount().Value()) {
        StartAttractionTimer();
    }
}

void AttractAnimationWidget::StartAttractionTimer() {
    if (!HasLevel()) {
        return;
    }
    RestartAttractionTimer(engine::Ref<AttractAnimationWidget>(this)).Forget();
}

engine::Task<> AttractAnimationWidget::RestartAttractionTimer(engine::Ref<AttractAnimationWidget> self) {
    // With no usable delay yet, takes the level's first one, which also resets the touch time.
    if (self->attractionDelaySec_ <= 0.0f) {
        self->InitLevelConfig();
    }
    self->attractionDelay_.Cancel();
    self->attractionDelay_ = engine::CancellationTokenSource();
    // Each timer watches its own token, so it still sees its cancellation after the member has
    // been given a new source.
    const engine::CancellationToken token = self->attractionDelay_.Token();
    // Set after the cancel above, since an old timer ending inside that call may still clear the
    // flag.
    self->timerRunning_ = true;
    while (!token.IsCancellationRequested()) {
        bool cancelled = false;
        try {
            co_await engine::Delay(self->attractionDelaySec_, token);
            // A pinch does not restart the delay, it only postpones the play: with a delay of 10 s
            // and a quiet span of 3 s, a pinch at 9 s moves the play from 10 s to just after 12 s.
            co_await engine::WaitUntil(
                [self] {
                    // A destroyed widget ends the wait, so that the check after it can leave the
                    // loop.
                    AttractAnimationWidget* alive = self.Get();
                    return alive == nullptr || alive->NoTouchesRecently();
                },
                token);
        } catch (const engine::OperationCanceledException&) {
            // Cancelling is the usual way for a timer to end, so it leads to the flag update below
            // instead of escaping the forgotten task.
            cancelled = true;
        }
        AttractAnimationWidget* alive = self.Get();
        if (cancelled || alive == nullptr || token.IsCancellationRequested()) {
            break;
        }
        if (ui::UIAnimation* animation = alive->attractAnimation.Get()) {
            animation->Play();
        }
        // The play is not awaited, so the next delay counts from its start.
        alive->attractionDelaySec_ = alive->settings_.GetOtherDelaysInLevel(alive->isHard_);
    }
    // Only the newest timer may say that none runs.
    if (AttractAnimationWidget* alive = self.Get();
        alive != nullptr && alive->attractionDelay_.Token() == token) {
        alive->timerRunning_ = false;
    }
}

bool AttractAnimationWidget::NoTouchesRecently() const {
    return settings_.GetNoDragDuration(isHard_) < engine::Time::TimeSinceStart() - lastDragTimestamp_;
}

}  // namespace meta
