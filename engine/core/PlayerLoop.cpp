#include "engine/core/PlayerLoop.h"

#include <algorithm>
#include <array>

#include "engine/core/Time.h"

namespace engine {
namespace {

struct HookEntry {
    PlayerLoop::HookId id;
    int slot;
    PlayerLoop::Hook hook;
    bool removed = false;
};

struct LoopState {
    std::array<std::vector<HookEntry>, static_cast<size_t>(LoopPhase::Count)> phases;
    std::vector<std::pair<LoopPhase, HookEntry>> pendingAdds;
    PlayerLoop::HookId nextId = 1;
    LoopPhase current = LoopPhase::Input;
    int runningDepth = 0;
    bool inFrame = false;
    std::uint64_t epoch = 0;
};

LoopState& State() {
    static LoopState state;
    return state;
}

void Insert(std::vector<HookEntry>& hooks, HookEntry entry) {
    auto at = std::upper_bound(hooks.begin(), hooks.end(), entry.slot,
                               [](int slot, const HookEntry& other) { return slot < other.slot; });
    hooks.insert(at, std::move(entry));
}

void FlushPending(LoopState& state) {
    auto pending = std::move(state.pendingAdds);
    state.pendingAdds.clear();
    for (auto& [phase, entry] : pending) {
        if (!entry.removed) {
            Insert(state.phases[static_cast<size_t>(phase)], std::move(entry));
        }
    }
    for (auto& hooks : state.phases) {
        std::erase_if(hooks, [](const HookEntry& e) { return e.removed; });
    }
}

}  // namespace

PlayerLoop::HookId PlayerLoop::Add(LoopPhase phase, int slot, Hook hook) {
    LoopState& state = State();
    HookEntry entry{state.nextId++, slot, std::move(hook)};
    HookId id = entry.id;
    if (state.runningDepth > 0) {
        state.pendingAdds.emplace_back(phase, std::move(entry));
    } else {
        Insert(state.phases[static_cast<size_t>(phase)], std::move(entry));
    }
    return id;
}

void PlayerLoop::Remove(HookId id) {
    LoopState& state = State();
    for (auto& hooks : state.phases) {
        for (auto& entry : hooks) {
            if (entry.id == id) {
                entry.removed = true;
            }
        }
    }
    for (auto& [phase, entry] : state.pendingAdds) {
        if (entry.id == id) {
            entry.removed = true;
        }
    }
    if (state.runningDepth == 0) {
        FlushPending(state);
    }
}

void PlayerLoop::RunPhase(LoopPhase phase) {
    LoopState& state = State();
    // Ends the run of the phase however its hooks end: by returning, throwing or resetting the loop.
    struct Running {
        LoopState& state;
        LoopPhase previous;
        ~Running() {
            state.current = previous;
            if (--state.runningDepth == 0) {
                FlushPending(state);
            }
        }
    } running{state, state.current};
    state.current = phase;
    ++state.runningDepth;
    auto& hooks = state.phases[static_cast<size_t>(phase)];
    // Index loop: the vector is not resized while running (adds are deferred), and removals only mark.
    for (size_t i = 0; i < hooks.size(); ++i) {
        if (!hooks[i].removed) {
            auto hook = hooks[i].hook;  // a hook may remove itself; keep its callable alive
            hook();
        }
    }
}

void PlayerLoop::RunFrame(double unscaledDeltaSeconds) {
    LoopState& state = State();
    state.inFrame = true;
    Time::BeginFrame(unscaledDeltaSeconds);
    for (int p = 0; p < static_cast<int>(LoopPhase::Count); ++p) {
        RunPhase(static_cast<LoopPhase>(p));
    }
    state.inFrame = false;
}

LoopPhase PlayerLoop::CurrentPhase() {
    return State().current;
}
bool PlayerLoop::IsRunningFrame() {
    return State().inFrame;
}

void PlayerLoop::Reset() {
    LoopState& state = State();
    // The dropped hooks are destroyed only once the loop is empty and its epoch has moved on:
    // what they hold may add hooks for the next run or free work the old run left behind.
    auto dropped = std::move(state.phases);
    auto droppedPending = std::move(state.pendingAdds);
    for (auto& hooks : state.phases) {
        hooks.clear();
    }
    state.pendingAdds.clear();
    state.inFrame = false;
    ++state.epoch;
}

std::uint64_t PlayerLoop::Epoch() {
    return State().epoch;
}

}  // namespace engine
