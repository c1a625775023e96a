/*
 * Mirrors the big-level service into bindable properties and decides when the unlock animation and
 * the mark appear. Two saved values drive that: the index of the big level last tapped, and
 * whether the current change has already been played. Construct subscribes and sets the first
 * mark; after that the next-level popup's border event starts UpdateUIAsync, while taps go through
 * ClickButton. Both paths meet in the saved index, which a tap writes and the refresh compares
 * before and after its pause.
 */
#include "meta/lobby/BigLevelButtonWidget.h"

#include <exception>

#include "engine/async/FrameWaits.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "level/config/LevelConfigExtensions.h"
#include "level/lobby/NextLevelPopup.h"
#include "meta/lobby/BigLevelStartPopup.h"

namespace meta {

void BigLevelButtonWidget::Construct(std::shared_ptr<framework::IProgressVariables> progressVariables,
                                     std::shared_ptr<IBigLevelService> bigLevelService,
                                     std::shared_ptr<ui::IUIManager> uiManager) {
    // Checked before the moves, so a throw leaves the widget's fields untouched; the message names
    // the first missing service in argument order.
    if (progressVariables == nullptr || bigLevelService == nullptr || uiManager == nullptr) {
        throw engine::ArgumentNullException(progressVariables == nullptr ? "progressVariables"
                                            : bigLevelService == nullptr ? "bigLevelService"
                                                                         : "uiManager");
    }
    progressVariables_ = std::move(progressVariables);
    bigLevelService_ = std::move(bigLevelService);
    uiManager_ = std::move(uiManager);
    AttachRefresh();
    bigLevelService_->IsDisplayLevelAvailable()
        .Subscribe([this](const bool& available) { isDisplayLevelAvailable_.SetValue(available); })
        .AddTo(*this);
    bigLevelService_->RequireLevelToStart()
        .Subscribe(
            [this](const std::int32_t& level) { requireLevelToStart_.SetValue(std::to_string(level)); })
        .AddTo(*this);
    LoadNotification();
}

void BigLevelButtonWidget::AttachRefresh() {
    level::NextLevelPopup* popup = nullptr;
    if (uiManager_->TryGetPopup(popup)) {
        AttachTo(*popup);
        return;
    }
    popupShown_ = uiManager_->OnPopupShown().Subscribe([this](ui::UIPopup* const& shown) {
        if (auto* nextLevel = dynamic_cast<level::NextLevelPopup*>(shown)) {
            // Dropped at the first match: otherwise showing the popup again would attach a second
            // time and each border event would refresh twice.
            popupShown_.Dispose();
            AttachTo(*nextLevel);
        }
    });
}

void BigLevelButtonWidget::AttachTo(level::NextLevelPopup& popup) {
    popup.OnBorderStartedToShow().Subscribe([this](const engine::Unit&) { UpdateUI(); }).AddTo(*this);
}

void BigLevelButtonWidget::OnDestroy() {
    // This subscription is held in a field, not tied to the widget with AddTo, and its callback
    // captures a raw this, so it is ended here.
    popupShown_.Dispose();
    UIWidget::OnDestroy();
}

// Empty both without a config and when the name cannot be parsed; callers then raise no mark and
// store nothing.
std::optional<std::int32_t> BigLevelButtonWidget::CurrentBigLevelIndex() const {
    const auto& config = bigLevelService_ != nullptr ? bigLevelService_->DisplayLevelData().Value() : nullptr;
    if (config == nullptr) {
        return std::nullopt;
    }
    try {
        return level::LevelConfigExtensions::GetLevelIndex(config->Name());
    } catch (const std::exception& error) {
        engine::Log::Error("Failed to read the big level's index: " + std::string(error.what()));
        return std::nullopt;
    }
}

// Nothing saved reads as 0. Index 3 against a saved 2, or against nothing saved, gives true; an
// unknown index gives false.
bool BigLevelButtonWidget::IsStoredIndexOther() const {
    const auto index = CurrentBigLevelIndex();
    return index.has_value() && progressVariables_->GetInt(LAST_OPENED_BIG_LEVEL_INDEX_KEY, 0) != *index;
}

void BigLevelButtonWidget::LoadNotification() {
    isNotificationActive_.SetValue(bigLevelService_->IsStartLevelAvailable().Value() && IsStoredIndexOther());
}

void BigLevelButtonWidget::UpdateUI() {
    UpdateUIAsync(engine::Ref<BigLevelButtonWidget>(this), DestroyCancellationToken()).Forget();
}

// Static and holding a reference, because the widget can be destroyed during the animations; self
// is tested again after each of them.
engine::Task<> BigLevelButtonWidget::UpdateUIAsync(engine::Ref<BigLevelButtonWidget> self,
                                                   engine::CancellationToken token) {
    const bool available = self->bigLevelService_->IsStartLevelAvailable().Value();
    const bool changed = self->bigLevelService_->IsStartLevelChanged().Value();
    self->isStartLevelAvailable_.SetValueAndForceNotify(available);
    // Plays once per change: changed with a saved false plays and ends by saving true, so the next
    // refresh skips it. A refresh that finds no change saves false and arms it again.
    const bool canUnlock = changed && !self->progressVariables_->GetBool(IS_BIG_LEVEL_CHANGED_KEY, false);
    if (canUnlock && self->unlockAnimation) {
        co_await self->unlockAnimation->PlayAsync();
        if (!self) {
            co_return;
        }
    }
    if (available && self->IsStoredIndexOther()) {
        co_await engine::Delay(NOTIFICATION_DELAY, token);
        // A tap during the pause has already stored this big level: no mark for it.
        if (self->IsStoredIndexOther()) {
            self->ActiveNotification();
        }
        // The mark may have stayed off after a tap during the pause, and then there is nothing to
        // animate.
        if (canUnlock && self->notificationAnimation && self->isNotificationActive_.Value()) {
            co_await self->notificationAnimation->PlayAsync();
            if (!self) {
                co_return;
            }
        }
    }
    // Saved last: if the widget goes away during an animation, the flag keeps its old value and
    // the unlock can play on the next visit.
    self->progressVariables_->SetBool(IS_BIG_LEVEL_CHANGED_KEY, changed);
}

void BigLevelButtonWidget::ClickButton() {
    if (bigLevelService_ == nullptr) {
        return;
    }
    if (bigLevelService_->IsStartLevelAvailable().Value()) {
        auto config = bigLevelService_->DisplayLevelData().Value();
        if (config == nullptr) {
            engine::Log::Error("Failed to open the big level: its config has not arrived yet");
            // Leaves before InactiveNotification, so the mark survives a tap that could not open
            // the card.
            return;
        }
        BigLevelData data;
        data.Config = std::move(config);
        uiManager_->ShowPopupAsync<BigLevelStartPopup, BigLevelData>(std::move(data)).Forget();
    } else {
        onWarningTriggered_.OnNext();
    }
    InactiveNotification();
}

// The mark goes off even when no index is known; in that case the saved index keeps its old value.
void BigLevelButtonWidget::InactiveNotification() {
    if (const auto index = CurrentBigLevelIndex()) {
        progressVariables_->SetInt(LAST_OPENED_BIG_LEVEL_INDEX_KEY, *index);
    }
    isNotificationActive_.SetValue(false);
}

void BigLevelButtonWidget::GatherObservableProperties() {
    // Bindings find these by exact text, including the lower-case first letter of this key;
    // LobbyTemplates repeats the same strings.
    AddObservableProperty("onWarningTriggered", onWarningTriggered_);
    AddObservableProperty("IsDisplayLevelAvailable", isDisplayLevelAvailable_);
    AddObservableProperty("IsStartLevelAvailable", isStartLevelAvailable_);
    AddObservableProperty("RequireLevelToStart", requireLevelToStart_);
    AddObservableProperty("IsNotificationActive", isNotificationActive_);
}

void BigLevelButtonWidget::GatherBindableMethods() {
    AddBindableMethod("ClickButton", [this] { ClickButton(); });
}

}  // namespace meta
