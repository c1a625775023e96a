/*
 * Forwards calls on a handle to the core behind it. Settings go through `Set`, which reaches
 * nested tweens too; controls go through `Control`, which leaves nested tweens to their sequence
 * and holds a dispatch scope around the action. Both do nothing when the handle is empty or its
 * core is killed. Most getters still read a killed core, so its last position, loops and id stay
 * readable.
 */
#include "engine/tween/Tween.h"

#include <limits>

#include "engine/async/TaskCompletionSource.h"
#include "engine/base/Exceptions.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

// An empty function becomes a null pointer, so passing one to a setter removes the callback set
// before.
detail::TweenCore::Callback Wrap(std::function<void()> callback) {
    if (!callback) {
        return nullptr;
    }
    return std::make_shared<const std::function<void()>>(std::move(callback));
}

const TweenId& NoId() {
    static const TweenId none;
    return none;
}

}  // namespace

template <class Change>
Tween& Tween::Set(Change change) {
    if (auto* t = Live()) {
        change(t);
    }
    return *this;
}

template <class Action>
void Tween::Control(Action action) const {
    if (auto* t = Live(); t && !t->nested) {
        // Killed tweens leave the manager's lists when the outermost scope closes, so a control
        // used inside a callback does not shrink a list that is being walked.
        detail::TweenDispatchScope scope;
        action(t);
    }
}

detail::TweenCore* Tween::Live() const {
    return core_ && !core_->killed ? core_.get() : nullptr;
}

bool Tween::IsActive() const {
    return Live() != nullptr;
}
bool Tween::IsPlaying() const {
    return Live() && core_->playing;
}
bool Tween::IsComplete() const {
    // Stays true for a tween that was killed automatically after completing, since neither the
    // kill nor the release clears the flag.
    return core_ && core_->complete;
}
bool Tween::IsBackwards() const {
    return core_ && core_->backwards;
}
bool Tween::IsNested() const {
    return core_ && core_->nested;
}

float Tween::Duration(bool includeLoops) const {
    if (!core_) {
        return 0.0f;
    }
    return static_cast<float>(includeLoops ? core_->TotalDuration() : core_->duration);
}

float Tween::Elapsed(bool includeLoops) const {
    if (!core_) {
        return 0.0f;
    }
    if (includeLoops || core_->duration <= 0.0) {
        return static_cast<float>(core_->fullPosition);
    }
    double inLoop = core_->fullPosition - static_cast<double>(core_->completedLoops) * core_->duration;
    // With a duration of 2 and 3 loops, position 5 gives 5 - 2 * 2 = 1. At the end, 6 - 3 * 2
    // would give 0, so the full loop length of 2 is returned instead.
    if (core_->completedLoops == core_->loops) {
        inLoop = core_->duration;
    }
    return static_cast<float>(inLoop);
}

float Tween::Delay() const {
    return core_ ? static_cast<float>(core_->delay) : 0.0f;
}
int Tween::Loops() const {
    return core_ ? core_->loops : 0;
}
int Tween::CompletedLoops() const {
    return core_ ? static_cast<int>(core_->completedLoops) : 0;
}
float Tween::TimeScale() const {
    return core_ ? core_->timeScale : 1.0f;
}
const TweenId& Tween::Id() const {
    return core_ ? core_->id : NoId();
}
const void* Tween::Target() const {
    return core_ ? core_->target : nullptr;
}

Tween& Tween::SetDelay(float seconds) {
    // Negative delays become 0, and so does NaN, as `std::max` keeps its first argument when the
    // comparison fails.
    return Set([&](detail::TweenCore* t) { t->delay = std::max(0.0, static_cast<double>(seconds)); });
}

Tween& Tween::SetEase(Ease ease) {
    return Set([&](detail::TweenCore* t) {
        t->ease = ease;
        // A curve takes precedence over `ease` in `EasedFraction`, so one left here would hide the
        // new ease.
        t->curve.reset();
    });
}

Tween& Tween::SetEase(AnimationCurve curve) {
    return Set(
        [&](detail::TweenCore* t) { t->curve = std::make_shared<const AnimationCurve>(std::move(curve)); });
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    return Set([&](detail::TweenCore* t) {
        // A nested tween must end for its sequence to go on.
        t->loops = loops < 0 ? (t->nested ? 1 : -1) : std::max(1, loops);
        t->loopType = type;
    });
}

Tween& Tween::SetId(TweenId id) {
    return Set([&](detail::TweenCore* t) { t->id = std::move(id); });
}

Tween& Tween::SetTarget(const void* target) {
    return Set([&](detail::TweenCore* t) { t->target = target; });
}

Tween& Tween::SetLink(const CancellationToken& token) {
    return Set([&](detail::TweenCore* t) {
        // A new token link replaces the last one. Links by object or function are stored apart and
        // can hold alongside it.
        t->linkRegistration.Dispose();
        // The core owns the registration, so a strong pointer in its callback would tie the
        // tween's lifetime to the token.
        std::weak_ptr<detail::TweenCore> weak = core_;
        t->linkRegistration = token.Register([weak] {
            if (auto core = weak.lock()) {
                // This kill bypasses `Control`, so it needs its own scope, and it reaches nested
                // tweens as well.
                detail::TweenDispatchScope scope;
                core->Kill(false);
            }
        });
    });
}

Tween& Tween::SetLink(GameObject& object) {
    Ref<GameObject> ref(object);
    return SetLink([ref] {
        GameObject* o = ref.Get();
        return o != nullptr && !o->IsDestroying();
    });
}

Tween& Tween::SetLink(Component& component) {
    return SetLink(component.DestroyCancellationToken());
}

Tween& Tween::SetLink(std::function<bool()> alive) {
    return Set([&](detail::TweenCore* t) { t->linkAlive = std::move(alive); });
}

Tween& Tween::SetTimeScale(float scale) {
    // Written as a negated test so that NaN is refused too. A scale of 0 is allowed and holds the
    // tween in place while it still counts as playing.
    if (!(scale >= 0.0f)) {
        throw ArgumentException("The tween time scale cannot be negative", "scale");
    }
    return Set([&](detail::TweenCore* t) { t->timeScale = scale; });
}

Tween& Tween::SetAutoKill(bool autoKill) {
    return Set([&](detail::TweenCore* t) { t->autoKill = autoKill; });
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    return Set([&](detail::TweenCore* t) { t->unscaledTime = unscaledTime; });
}

Tween& Tween::OnPlay(std::function<void()> callback) {
    return Set([&](detail::TweenCore* t) { t->onPlay = Wrap(std::move(callback)); });
}

Tween& Tween::OnStart(std::function<void()> callback) {
    return Set([&](detail::TweenCore* t) { t->onStart = Wrap(std::move(callback)); });
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    return Set([&](detail::TweenCore* t) { t->onUpdate = Wrap(std::move(callback)); });
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    return Set([&](detail::TweenCore* t) { t->onComplete = Wrap(std::move(callback)); });
}

Tween& Tween::OnKill(std::function<void()> callback) {
    return Set([&](detail::TweenCore* t) { t->onKill = Wrap(std::move(callback)); });
}

void Tween::Play() {
    Control([&](detail::TweenCore* t) { t->Play(); });
}

void Tween::PlayForward() {
    Control([&](detail::TweenCore* t) { t->PlayForward(); });
}

void Tween::PlayBackwards() {
    Control([&](detail::TweenCore* t) { t->PlayBackwards(); });
}

void Tween::Pause() {
    Control([](detail::TweenCore* t) { t->Pause(); });
}

void Tween::Restart(bool includeDelay) {
    Control([&](detail::TweenCore* t) { t->Restart(includeDelay); });
}

void Tween::Rewind(bool includeDelay) {
    Control([&](detail::TweenCore* t) { t->Rewind(includeDelay); });
}

void Tween::Complete() {
    Control([&](detail::TweenCore* t) { t->Complete(); });
}

void Tween::Kill(bool complete) {
    Control([&](detail::TweenCore* t) { t->Kill(complete); });
}

// The token is looked at first, so a cancelled token gives a cancelled task even when the tween is
// already gone. With auto-kill off, completing the tween does not end the wait.
Task<> Tween::AwaitKill(CancellationToken token) const {
    TaskCompletionSource<> source;
    if (token.IsCancellationRequested()) {
        source.SetCanceled();
        return source.Task();
    }
    auto* t = Live();
    if (!t) {
        return Task<>();
    }
    // Shared because the listener sits in a `std::function` and must be copyable; its copies have
    // to dispose the same registration.
    auto registration = std::make_shared<CancellationRegistration>();
    if (token.CanBeCanceled()) {
        *registration = token.Register([source]() mutable { source.TrySetCanceled(); });
    }
    t->killListeners.push_back([source, registration](bool dropped) mutable {
        registration->Dispose();
        // The token may have settled the task already, in which case the Try forms change nothing.
        // A dropped tween was never killed, so its waiter is cancelled.
        if (dropped) {
            source.TrySetCanceled();
        } else {
            source.TrySetResult();
        }
    });
    return source.Task();
}

}  // namespace engine
