/*
 * Two timer streams drive the overlay: a change of the active state starts a show or a hide, while
 * the seconds only adjust a popup already kept. Shows and hides run unawaited and may overlap, so
 * they meet in the shared state, where a generation number decides whose result counts.
 */
#include "level/hud/TimeRunningOutTracker.h"

#include <utility>

namespace level {

TimeRunningOutTracker::TimeRunningOutTracker(std::shared_ptr<TimeRunningOutSettings> settings,
                                             std::shared_ptr<ITimerService> timerService,
                                             std::shared_ptr<ui::IUIManager> uiManager)
    : settings_(std::move(settings)),
      timerService_(std::move(timerService)),
      uiManager_(std::move(uiManager)) {}

void TimeRunningOutTracker::Start() {
    if (!settings_->IsEnabled) {
        return;
    }
    timerService_->IsActive()
        .Subscribe([this](const bool& active) { OnActiveChanged(active); })
        .AddTo(subscriptions_);
    timerService_->SecondsRemaining()
        .Subscribe([this](const std::int32_t& seconds) { OnSecondsChanged(seconds); })
        .AddTo(subscriptions_);
}

void TimeRunningOutTracker::Dispose() {
    // Ending the subscriptions first means no new show or hide starts; the flag then stops those
    // under way from touching the kept popup.
    subscriptions_.Dispose();
    state_->disposed = true;
}

void TimeRunningOutTracker::OnActiveChanged(bool active) {
    // If a show takes number 1 and a stop follows at once with 2, the show finds 1 != 2 when it
    // ends and keeps no popup.
    const std::uint64_t generation = ++state_->generation;
    if (active) {
        ShowPopup(state_, uiManager_, generation).Forget();
    } else {
        HidePopup(state_, uiManager_, generation).Forget();
    }
}

void TimeRunningOutTracker::OnSecondsChanged(std::int32_t seconds) {
    // Null until a show has completed, so seconds that arrive earlier are skipped.
    if (auto* popup = state_->popup.Get()) {
        popup->UpdateTransparency(settings_->Progress(seconds));
    }
}

engine::Task<> TimeRunningOutTracker::ShowPopup(std::shared_ptr<State> state,
                                                std::shared_ptr<ui::IUIManager> uiManager,
                                                std::uint64_t generation) {
    auto popup = co_await uiManager->ShowPopupAsync<TimeRunningOutPopup>();
    // Checked after the wait, because a dispose or a newer change may have come meanwhile.
    if (!state->disposed && state->generation == generation) {
        state->popup = popup;
    }
}

engine::Task<> TimeRunningOutTracker::HidePopup(std::shared_ptr<State> state,
                                                std::shared_ptr<ui::IUIManager> uiManager,
                                                std::uint64_t generation) {
    co_await uiManager->HidePopupAsync<TimeRunningOutPopup>();
    if (!state->disposed && state->generation == generation) {
        state->popup = {};
    }
}

}  // namespace level
