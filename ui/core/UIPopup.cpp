/*
 * Runs a popup's steps around those of its base element and closes it on a button release, a tap
 * or a timeout. These three ways end in Close, which leaves the hide to the UI manager so that its
 * record of open popups stays in step. The tap watch and the countdown are detached coroutines
 * started by OnShowStarted with the sequence generation of that show. Once the generation differs
 * they stop, so a watch left from one show cannot close the next.
 */
#include "ui/core/UIPopup.h"

#include <typeindex>

#include "engine/async/FrameWaits.h"
#include "engine/base/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "ui/core/IUIManager.h"

namespace ui {

void UIPopup::Awake() {
    myCanvas_ = GetComponent<engine::Canvas>();
    myCanvasGroup_ = GetComponent<engine::CanvasGroup>();
    myWidgetsContainer_ = GetComponent<WidgetsContainer>();
    if (VornButton* button = closeButton_.Get()) {
        // The listener captures a raw this, so OnDestroy must remove it. A button assigned after
        // this point gets no listener.
        closeListener_ = button->OnReleased().AddListener([this] { Close(); });
    }
}

void UIPopup::OnDestroy() {
    if (VornButton* button = closeButton_.Get()) {
        button->OnReleased().RemoveListener(closeListener_);
    }
    OnDestroyInternal();
}

WidgetsContainer& UIPopup::Widgets() {
    if (WidgetsContainer* container = myWidgetsContainer_.Get()) {
        return *container;
    }
    throw engine::InvalidOperationException("Failed to find the widgets of popup '" + Name() +
                                            "': it has no widgets container");
}

void UIPopup::Close() {
    if (!IsActive()) {
        return;
    }
    if (uiManager_ == nullptr) {
        throw engine::InvalidOperationException("Failed to close popup '" + Name() +
                                                "': it has no UI manager");
    }
    // The manager finds popups by type, and typeid on the dereferenced this gives the most derived
    // class, so this base code still names the concrete popup.
    uiManager_->HidePopupAsync(typeid(*this)).Forget();
}

engine::Task<> UIPopup::OnShowStarted() {
    co_await UIElement::OnShowStarted();
    if (engine::Canvas* canvas = myCanvas_.Get()) {
        canvas->SetEnabled(true);
    }
    if (engine::CanvasGroup* group = myCanvasGroup_.Get()) {
        group->SetInteractable(false);
    }
    if (WidgetsContainer* widgets = myWidgetsContainer_.Get()) {
        widgets->RefreshWidgets();
    }
    // Neither watch is awaited: awaiting one would hold up the show until the popup closed.
    if (autoHideOnTapAnywhere_) {
        HideIfTapAnywhere(this, SequenceGeneration()).Forget();
    }
    // A delay of zero or less starts no countdown, so the popup then stays open.
    if (enableAutoHide_ && autoHideDelay_ > 0.0f) {
        HideAfterDelay(this, SequenceGeneration()).Forget();
    }
}

engine::Task<> UIPopup::OnShowComplete() {
    co_await UIElement::OnShowComplete();
    if (engine::CanvasGroup* group = myCanvasGroup_.Get()) {
        group->SetInteractable(true);
    }
}

engine::Task<> UIPopup::OnHideStarted() {
    co_await UIElement::OnHideStarted();
    if (engine::CanvasGroup* group = myCanvasGroup_.Get()) {
        group->SetInteractable(false);
    }
}

engine::Task<> UIPopup::OnHideComplete() {
    co_await UIElement::OnHideComplete();
    if (engine::Canvas* canvas = myCanvas_.Get()) {
        canvas->SetEnabled(false);
    }
}

bool UIPopup::StillShowing(std::uint64_t generation) {
    // Being active is not enough: a popup hidden and shown again is active too, but under another
    // generation.
    return IsActive() && SequenceGeneration() == generation && !IsGoingAway();
}

engine::Task<> UIPopup::HideIfTapAnywhere(UIPopup* self, std::uint64_t generation) {
    engine::Ref<UIPopup> alive(self);
    engine::CancellationToken token = self->DestroyCancellationToken();
    const std::int64_t showFrame = engine::Time::FrameCount();
    bool pressedSinceShow = false;
    engine::Input::EnsureSampling();
    try {
        // The handle is tested first, so self is not touched once the object is gone.
        while (alive && self->StillShowing(generation)) {
            // The press that opened the popup, or one still held from before, does not count.
            if (engine::Input::GetMouseButtonDown(0) && engine::Time::FrameCount() > showFrame) {
                pressedSinceShow = true;
            }
            // For a show in frame 100, a press in that frame released in frame 104 leaves the flag
            // false; a press in 110 released in 113 closes the popup.
            if (engine::Input::GetMouseButtonUp(0) && pressedSinceShow) {
                self->Close();
                co_return;
            }
            co_await engine::NextFrame(token);
        }
    } catch (const engine::OperationCanceledException&) {
        // Destruction ends the watch quietly.
    }
}

engine::Task<> UIPopup::HideAfterDelay(UIPopup* self, std::uint64_t generation) {
    engine::Ref<UIPopup> alive(self);
    engine::CancellationToken token = self->DestroyCancellationToken();
    // Read once, so a delay changed while the popup is open applies from the next show.
    float remaining = self->autoHideDelay_;
    try {
        while (remaining > 0.0f && alive && self->StillShowing(generation)) {
            // With a delay of 3 and frames of 0.5 seconds, six passes reach 0 and Close follows
            // six frames after the first pass.
            remaining -= engine::Time::DeltaTime();
            co_await engine::NextFrame(token);
        }
    } catch (const engine::OperationCanceledException&) {
        co_return;
    }
    // Also when the popup went inactive meanwhile: Close then does nothing.
    if (alive && !self->IsGoingAway() && self->SequenceGeneration() == generation) {
        self->Close();
    }
}

}  // namespace ui
