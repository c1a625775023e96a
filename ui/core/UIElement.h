// Base of every view (screens, popups, widgets) and its own view model. A view is shown and
// hidden by async sequences of four overridable steps with an optional show and hide animation
// awaited between them:
//   Show: IsActive = true, `onShown`, OnShowStarted, show animation, OnShowComplete.
//   Hide: IsActive = false, `onHidden`, OnHideStarted, hide animation, OnHideComplete.
// The base steps raise the matching code events. Without animations and with synchronous steps a
// sequence completes within the call.
//
// Every show and hide starts a new sequence generation. A show stops a hide animation that is
// still playing, and a sequence that is no longer the newest when its animation ends skips its
// completion step, so a hide overtaken by a show never turns the view's canvas off (and a show
// overtaken by a hide never makes it interactable). Destruction of the view during an animation
// ends the sequence there, quietly: the caller's await completes normally.
//
// Sequences and the waits run under the view's destruction token; no caller token is taken.
#pragma once

#include <cstdint>

#include "engine/async/Task.h"
#include "engine/base/TypeName.h"
#include "engine/core/Ref.h"
#include "engine/reactive/AuthoredEvent.h"
#include "engine/reactive/Event.h"
#include "ui/animation/UIAnimation.h"
#include "ui/binding/BaseViewModel.h"

namespace ui {

class UIElement : public BaseViewModel {
    ENGINE_TYPE_NAME(UIElement)

public:
    static constexpr const char* SHOW_ANIMATION_PATH = "Animations/Show";
    static constexpr const char* HIDE_ANIMATION_PATH = "Animations/Hide";

    virtual engine::Task<> Show();
    virtual engine::Task<> Hide();
    // Completes once the view is active and its show animation is not playing, or when it is
    // destroyed; checks at once, then once per frame.
    engine::Task<> WaitForShow();
    // Completes once the view is inactive and its hide animation is not playing, or when it is
    // destroyed.
    engine::Task<> WaitForClose();

    bool IsActive() const { return isActive_; }
    bool IsPlayingShowAnimation() const;
    bool IsPlayingHideAnimation() const;

    engine::Event<>& OnShowStartedEvent() { return onShowStartedEvent_; }
    engine::Event<>& OnShowCompletedEvent() { return onShowCompletedEvent_; }
    engine::Event<>& OnHideStartedEvent() { return onHideStartedEvent_; }
    engine::Event<>& OnHideCompletedEvent() { return onHideCompletedEvent_; }
    engine::AuthoredEvent<>& OnShown() { return onShown_; }
    engine::AuthoredEvent<>& OnHidden() { return onHidden_; }

    UIAnimation* ShowAnimation() const { return showAnimation_.Get(); }
    UIAnimation* HideAnimation() const { return hideAnimation_.Get(); }
    void SetShowAnimation(UIAnimation* animation) { showAnimation_ = animation; }
    void SetHideAnimation(UIAnimation* animation) { hideAnimation_ = animation; }
    // Authoring: takes the animations of the children at "Animations/Show" and "Animations/Hide",
    // each only where that child exists.
    void FillAnimationsFromChildren();

protected:
    UIElement() = default;

    virtual engine::Task<> OnShowStarted();
    virtual engine::Task<> OnShowComplete();
    virtual engine::Task<> OnHideStarted();
    virtual engine::Task<> OnHideComplete();

    // The generation of the newest show or hide; a sequence compares it with its own.
    std::uint64_t SequenceGeneration() const { return generation_; }
    // The view or its object is being destroyed (its token may not have fired yet: a dying tree
    // is disabled everywhere first).
    bool IsGoingAway();

private:
    static engine::Task<> RunShow(UIElement* self);
    static engine::Task<> RunHide(UIElement* self);
    static engine::Task<> WaitFor(UIElement* self, bool shown);

    engine::Event<> onShowStartedEvent_;
    engine::Event<> onShowCompletedEvent_;
    engine::Event<> onHideStartedEvent_;
    engine::Event<> onHideCompletedEvent_;
    engine::AuthoredEvent<> onShown_;
    engine::AuthoredEvent<> onHidden_;
    engine::Ref<UIAnimation> showAnimation_;
    engine::Ref<UIAnimation> hideAnimation_;
    bool isActive_ = false;
    std::uint64_t generation_ = 0;
};

}  // namespace ui
