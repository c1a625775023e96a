#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <functional>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/core/Player.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenCore.h"

namespace engine {
namespace {

void DropEndedRun();

// Lives inside the frame-loop hook; when the loop drops the hook (PlayerLoop::Reset) the
// manager learns it has to hook in again. When the hook goes because the player is shutting
// down, no step will come for the run's tweens, so they are dropped then.
struct HookGuard {
    explicit HookGuard(std::shared_ptr<bool> flag) : hooked(std::move(flag)) {}
    HookGuard(const HookGuard&) = delete;
    HookGuard& operator=(const HookGuard&) = delete;
    ~HookGuard() {
        *hooked = false;
        if (const Player* player = Player::Current(); player != nullptr && player->IsShutDown()) {
            DropEndedRun();
        }
    }
    std::shared_ptr<bool> hooked;
};

struct ManagerState {
    std::vector<std::shared_ptr<detail::TweenCore>> active;
    std::vector<std::shared_ptr<detail::TweenCore>> added;  // made while a dispatch ran
    float timeScale = 1.0f;
    int depth = 0;
    bool prune = false;  // some tween may have been killed or nested since the last flush
    // One flag per hook, so a hook that is dropped late cannot clear the flag of a newer one.
    std::shared_ptr<bool> hooked = std::make_shared<bool>(false);
    std::uint64_t run = 0;  // the player run the tweens belong to
};

ManagerState& State() {
    static ManagerState state;
    return state;
}

void Flush(ManagerState& state) {
    auto gone = [](const std::shared_ptr<detail::TweenCore>& t) {
        if (t->killed && !t->nested) {
            t->Release();
        }
        return t->killed || t->nested;
    };
    if (state.prune) {
        std::erase_if(state.active, gone);
        state.prune = false;
    }
    for (auto& t : state.added) {
        if (!gone(t)) {
            state.active.push_back(std::move(t));
        }
    }
    state.added.clear();
}

// Every live top-level tween that `match` accepts, copied so the action may change the lists.
template <class Match>
std::vector<std::shared_ptr<detail::TweenCore>> Select(Match match) {
    ManagerState& state = State();
    std::vector<std::shared_ptr<detail::TweenCore>> found;
    for (auto* list : {&state.active, &state.added}) {
        for (auto& t : *list) {
            if (!t->killed && !t->nested && match(*t)) {
                found.push_back(t);
            }
        }
    }
    return found;
}

template <class Match, class Action>
int ForEach(Match match, Action action) {
    detail::TweenDispatchScope scope;
    auto found = Select(match);
    for (auto& t : found) {
        action(*t);
    }
    return static_cast<int>(found.size());
}

auto ById(const TweenId& id) {
    return [&id](const detail::TweenCore& t) { return !id.IsEmpty() && t.id == id; };
}
auto ByTarget(const void* target) {
    return [target](const detail::TweenCore& t) { return target != nullptr && t.target == target; };
}
auto All() {
    return [](const detail::TweenCore&) { return true; };
}

// The tweens of a player run that has ended point at objects that are gone: they are dropped
// without another step or callback, and whoever awaits their kill is cancelled, so no coroutine
// is left suspended on a tween that will never be killed.
void DropPreviousRun(ManagerState& state) {
    std::vector<detail::TweenCore::KillListener> awaiting;
    for (auto& t : Select(All())) {
        t->killed = true;
        t->playing = false;
        t->TakeKillListeners(awaiting);
    }
    state.prune = true;
    if (state.depth == 0) {
        Flush(state);
    }
    for (auto& listener : awaiting) {
        listener(true);
    }
}

void DropEndedRun() {
    DropPreviousRun(State());
}

void EnsureHooked(ManagerState& state) {
    if (*state.hooked) {
        return;
    }
    state.hooked = std::make_shared<bool>(true);
    auto guard = std::make_shared<HookGuard>(state.hooked);
    PlayerLoop::Add(LoopPhase::Update, LoopSlot::Tweens,
                    [guard] { TweenManager::Update(Time::DeltaTime(), Time::UnscaledDeltaTime()); });
    // A loop reset within a run keeps the tweens; a new player's run drops the old run's.
    if (state.run != Player::RunCount()) {
        state.run = Player::RunCount();
        DropPreviousRun(state);
    }
}

}  // namespace

namespace detail {
TweenDispatchScope::TweenDispatchScope() {
    ManagerState& state = State();
    ++state.depth;
    state.prune = true;
}
TweenDispatchScope::~TweenDispatchScope() {
    ManagerState& state = State();
    if (--state.depth == 0) {
        Flush(state);
    }
}
}  // namespace detail

void TweenManager::Install() {
    EnsureHooked(State());
}

bool TweenManager::IsInstalled() {
    return *State().hooked;
}

float TweenManager::TimeScale() {
    return State().timeScale;
}

void TweenManager::SetTimeScale(float scale) {
    if (!(scale >= 0.0f)) {
        throw ArgumentException("The tween time scale cannot be negative", "scale");
    }
    State().timeScale = scale;
}

int TweenManager::Kill(const TweenId& id, bool complete) {
    return ForEach(ById(id), [complete](detail::TweenCore& t) { t.Kill(complete); });
}
int TweenManager::KillTarget(const void* target, bool complete) {
    return ForEach(ByTarget(target), [complete](detail::TweenCore& t) { t.Kill(complete); });
}
int TweenManager::KillAll(bool complete) {
    return ForEach(All(), [complete](detail::TweenCore& t) { t.Kill(complete); });
}
int TweenManager::Complete(const TweenId& id) {
    return ForEach(ById(id), [](detail::TweenCore& t) { t.Complete(); });
}
int TweenManager::CompleteTarget(const void* target) {
    return ForEach(ByTarget(target), [](detail::TweenCore& t) { t.Complete(); });
}
int TweenManager::Rewind(const TweenId& id, bool includeDelay) {
    return ForEach(ById(id), [includeDelay](detail::TweenCore& t) { t.Rewind(includeDelay); });
}
int TweenManager::RewindTarget(const void* target, bool includeDelay) {
    return ForEach(ByTarget(target), [includeDelay](detail::TweenCore& t) { t.Rewind(includeDelay); });
}
int TweenManager::Restart(const TweenId& id, bool includeDelay) {
    return ForEach(ById(id), [includeDelay](detail::TweenCore& t) { t.Restart(includeDelay); });
}
int TweenManager::RestartTarget(const void* target, bool includeDelay) {
    return ForEach(ByTarget(target), [includeDelay](detail::TweenCore& t) { t.Restart(includeDelay); });
}
int TweenManager::Pause(const TweenId& id) {
    return ForEach(ById(id), [](detail::TweenCore& t) { t.Pause(); });
}
int TweenManager::PauseTarget(const void* target) {
    return ForEach(ByTarget(target), [](detail::TweenCore& t) { t.Pause(); });
}
int TweenManager::Play(const TweenId& id) {
    return ForEach(ById(id), [](detail::TweenCore& t) { t.Play(); });
}
int TweenManager::PlayTarget(const void* target) {
    return ForEach(ByTarget(target), [](detail::TweenCore& t) { t.Play(); });
}
int TweenManager::PlayForward(const TweenId& id) {
    return ForEach(ById(id), [](detail::TweenCore& t) { t.PlayForward(); });
}
int TweenManager::PlayForwardTarget(const void* target) {
    return ForEach(ByTarget(target), [](detail::TweenCore& t) { t.PlayForward(); });
}
int TweenManager::PlayBackwards(const TweenId& id) {
    return ForEach(ById(id), [](detail::TweenCore& t) { t.PlayBackwards(); });
}
int TweenManager::PlayBackwardsTarget(const void* target) {
    return ForEach(ByTarget(target), [](detail::TweenCore& t) { t.PlayBackwards(); });
}

bool TweenManager::IsTweening(const TweenId& id) {
    return !Select(ById(id)).empty();
}
bool TweenManager::IsTweeningTarget(const void* target) {
    return !Select(ByTarget(target)).empty();
}
int TweenManager::ActiveTweenCount() {
    return static_cast<int>(Select(All()).size());
}

void TweenManager::Update(float scaledDelta, float unscaledDelta) {
    ManagerState& state = State();
    detail::TweenDispatchScope scope;
    // Only what happens in this frame can call for pruning: the list is walked anyway.
    state.prune = false;
    // New tweens go to `added` while this runs, so the list is not resized under the loop.
    auto& active = state.active;
    for (size_t i = 0, n = active.size(); i < n; ++i) {
        detail::TweenCore& t = *active[i];
        if (t.killed || t.nested || !t.playing) {
            continue;
        }
        double dt = static_cast<double>(t.unscaledTime ? unscaledDelta : scaledDelta) *
                    static_cast<double>(state.timeScale) * static_cast<double>(t.timeScale);
        try {
            t.Step(dt);
        } catch (const std::exception& error) {
            // A getter or setter that fails (its object gone, say) ends its tween alone.
            Log::Exception(error);
            t.Kill(false);
        }
        if (t.killed || t.nested) {
            state.prune = true;
        }
    }
}

void TweenManager::Reset() {
    ManagerState& state = State();
    {
        detail::TweenDispatchScope scope;
        for (auto& t : Select(All())) {
            t->Kill(false);
        }
    }
    state.timeScale = 1.0f;
}

void TweenManager::Register(std::shared_ptr<detail::TweenCore> core) {
    ManagerState& state = State();
    EnsureHooked(state);
    (state.depth > 0 ? state.added : state.active).push_back(std::move(core));
}

}  // namespace engine
