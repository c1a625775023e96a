// A view shown over the screen; several may be open at once. A popup turns its canvas on when its
// show starts and off after its hide animation; its controls take input (the canvas group's
// interactable flag) only from the end of the show animation to the start of the hide.
//
// It closes itself through its UI manager (`Close`: hides the popup of its own runtime type, when
// it is active): on the release of its close button, on a tap anywhere when
// `autoHideOnTapAnywhere` is set, and `autoHideDelay` seconds of scaled time after its show
// started when `enableAutoHide` is set. A tap counts only when its press came in a frame after the
// show started, so the tap that opened the popup never closes it. The tap watch and the countdown
// end when the popup becomes inactive, is destroyed, or is shown or hidden again.
//
// Needs a canvas and a canvas group on its own object; a widgets container is optional.
#pragma once

#include <cstdint>

#include "engine/async/Task.h"
#include "engine/base/TypeName.h"
#include "engine/core/Ref.h"
#include "engine/reactive/AuthoredEvent.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/controls/VornButton.h"
#include "ui/core/IUIElementRoot.h"
#include "ui/core/UIElement.h"
#include "ui/core/WidgetsContainer.h"

namespace ui {

class IUIManager;

class UIPopup : public UIElement, public IUIElementRoot {
    ENGINE_TYPE_NAME(UIPopup)

public:
    static constexpr float DEFAULT_AUTO_HIDE_DELAY = 3.0f;

    void SetDependencies(IUIManager* uiManager) { uiManager_ = uiManager; }
    // Hides this popup through its UI manager when it is active (not awaited).
    void Close();
    // Throws InvalidOperationException when the popup has no widgets container.
    template <class T>
    T* FindWidget() {
        return Widgets().FindWidget<T>();
    }
    WidgetsContainer& Widgets();

    VornButton* CloseButton() const { return closeButton_.Get(); }
    // Authoring, before the object wakes.
    void SetCloseButton(VornButton* button) { closeButton_ = button; }
    bool AutoHideOnTapAnywhere() const { return autoHideOnTapAnywhere_; }
    void SetAutoHideOnTapAnywhere(bool value) { autoHideOnTapAnywhere_ = value; }
    bool EnableAutoHide() const { return enableAutoHide_; }
    void SetEnableAutoHide(bool value) { enableAutoHide_ = value; }
    float AutoHideDelay() const { return autoHideDelay_; }
    void SetAutoHideDelay(float seconds) { autoHideDelay_ = seconds; }
    engine::Canvas* MyCanvas() const { return myCanvas_.Get(); }
    engine::CanvasGroup* MyCanvasGroup() const { return myCanvasGroup_.Get(); }

protected:
    UIPopup() = default;

    IUIManager* UIManager() const { return uiManager_; }

    engine::Task<> OnShowStarted() override;
    engine::Task<> OnShowComplete() override;
    engine::Task<> OnHideStarted() override;
    engine::Task<> OnHideComplete() override;
    // Called when the popup's object is destroyed.
    virtual void OnDestroyInternal() {}

    void Awake() override;
    void OnDestroy() override;

private:
    static engine::Task<> HideIfTapAnywhere(UIPopup* self, std::uint64_t generation);
    static engine::Task<> HideAfterDelay(UIPopup* self, std::uint64_t generation);
    bool StillShowing(std::uint64_t generation);

    engine::Ref<VornButton> closeButton_;
    bool autoHideOnTapAnywhere_ = false;
    bool enableAutoHide_ = false;
    float autoHideDelay_ = DEFAULT_AUTO_HIDE_DELAY;
    engine::Ref<engine::Canvas> myCanvas_;
    engine::Ref<engine::CanvasGroup> myCanvasGroup_;
    engine::Ref<WidgetsContainer> myWidgetsContainer_;
    IUIManager* uiManager_ = nullptr;
    engine::ListenerHandle closeListener_;
};

// A popup shown with a payload: the UI manager calls Initialize before each show.
template <class TData>
class UIPopupT : public UIPopup {
public:
    using Data = TData;
    virtual void Initialize(TData data) = 0;

protected:
    UIPopupT() = default;
};

}  // namespace ui
