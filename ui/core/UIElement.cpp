/*
 * Runs a view's show and hide sequences as coroutines and lets callers wait for either state. Show
 * and Hide hand the view to static coroutines that flip the active flag, call the overridable
 * steps and await the animation between them. Both share one generation counter, which each start
 * raises, so a sequence resuming from its animation can tell whether a newer one has begun. The
 * view may be destroyed at a suspension, so a Ref is tested before the raw pointer is used again.
 */
#include "ui/core/UIElement.h"

#include <string_view>

#include "engine/async/FrameWaits.h"
#include "engine/base/Exceptions.h"
#include "engine/core/GameObject.h"

namespace ui {
namespace {

// The descendant at a '/'-separated path of child names, or null.
engine::GameObject* FindChild(engine::GameObject& from, std::string_view path) {
    engine::GameObject* current = &from;
    while (current != nullptr && !path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view step = path.substr(0, slash);
        engine::GameObject* next = nullptr;
        for (engine::GameObject* child : current->Children()) {
            // Among children of the same name the first one wins.
            if (child->Name() == step) {
                next = child;
                break;
            }
        }
        current = next;
        // "Animations/Show" splits at index 10: the first pass looks for "Animations" and leaves
        // "Show", the second finds no slash and empties the path, which ends the loop.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return current;
}

}  // namespace

void UIElement::FillAnimationsFromChildren() {
    if (engine::GameObject* show = FindChild(GetGameObject(), SHOW_ANIMATION_PATH)) {
        showAnimation_ = show->GetComponent<UIAnimation>();
    }
    if (engine::GameObject* hide = FindChild(GetGameObject(), HIDE_ANIMATION_PATH)) {
        hideAnimation_ = hide->GetComponent<UIAnimation>();
    }
}

bool UIElement::IsPlayingShowAnimation() const {
    const UIAnimation* animation = showAnimation_.Get();
    return animation != nullptr && animation->IsPlaying();
}

bool UIElement::IsPlayingHideAnimation() const {
    const UIAnimation* animation = hideAnimation_.Get();
    return animation != nullptr && animation->IsPlaying();
}

bool UIElement::IsGoingAway() {
    return IsDestroying() || GetGameObject().IsDestroying() ||
           DestroyCancellationToken().IsCancellationRequested();
}

engine::Task<> UIElement::Show() {
    return RunShow(this);
}

engine::Task<> UIElement::Hide() {
    return RunHide(this);
}

engine::Task<> UIElement::OnShowStarted() {
    onShowStartedEvent_.Raise();
    return {};
}

engine::Task<> UIElement::OnShowComplete() {
    onShowCompletedEvent_.Raise();
    return {};
}

engine::Task<> UIElement::OnHideStarted() {
    onHideStartedEvent_.Raise();
    return {};
}

engine::Task<> UIElement::OnHideComplete() {
    onHideCompletedEvent_.Raise();
    return {};
}

engine::Task<> UIElement::RunShow(UIElement* self) {
    engine::Ref<UIElement> alive(self);
    // If this show takes generation 1 and a hide then takes 2, the show finds 2 against its 1
    // after the animation and leaves without OnShowComplete.
    const std::uint64_t generation = ++self->generation_;
    self->isActive_ = true;
    self->onShown_.Invoke();
    // The generation has to be raised before this stop, because the hide resumes inside Stop and
    // must already see itself outdated.
    if (UIAnimation* hide = self->hideAnimation_.Get(); hide != nullptr && hide->IsPlaying()) {
        hide->Stop();  // the overtaken hide resumes here and skips its completion step
    }
    // Handlers of `onShown` and the resumed hide run arbitrary code, which may have destroyed the
    // view.
    if (!alive) {
        co_return;
    }
    co_await self->OnShowStarted();
    if (!alive || self->IsGoingAway()) {
        co_return;
    }
    if (UIAnimation* animation = self->showAnimation_.Get()) {
        co_await animation->PlayAsync();
        if (!alive || self->IsGoingAway()) {
            co_return;
        }
    }
    if (self->generation_ != generation) {
        co_return;
    }
    co_await self->OnShowComplete();
}

engine::Task<> UIElement::RunHide(UIElement* self) {
    engine::Ref<UIElement> alive(self);
    const std::uint64_t generation = ++self->generation_;
    self->isActive_ = false;
    self->onHidden_.Invoke();
    co_await self->OnHideStarted();
    if (!alive || self->IsGoingAway()) {
        co_return;
    }
    if (UIAnimation* animation = self->hideAnimation_.Get()) {
        co_await animation->PlayAsync();
        if (!alive || self->IsGoingAway()) {
            co_return;
        }
    }
    if (self->generation_ != generation) {
        co_return;
    }
    co_await self->OnHideComplete();
}

engine::Task<> UIElement::WaitForShow() {
    return WaitFor(this, true);
}

engine::Task<> UIElement::WaitForClose() {
    return WaitFor(this, false);
}

engine::Task<> UIElement::WaitFor(UIElement* self, bool shown) {
    engine::Ref<UIElement> alive(self);
    engine::CancellationToken token = self->DestroyCancellationToken();
    auto reached = [self, shown] {
        return shown ? self->isActive_ && !self->IsPlayingShowAnimation()
                     : !self->isActive_ && !self->IsPlayingHideAnimation();
    };
    try {
        while (!reached()) {
            co_await engine::NextFrame(token);
            // The Ref is tested first, since `reached` reads the raw pointer again on the next
            // pass.
            if (!alive || self->IsGoingAway()) {
                co_return;
            }
        }
    } catch (const engine::OperationCanceledException&) {
        // Destruction ends the wait quietly.
    }
}

}  // namespace ui
