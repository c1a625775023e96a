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
    // Lists a reset dropped while hooks ran; a running hook lives in one of them.
    std::vector<std::vector<HookEntry>> retired;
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
                auto dropped = std::move(state.retired);
                state.retired.clear();
            }
        }
    } running{state, state.current};
    state.current = phase;
    ++state.runningDepth;
    auto& hooks = state.phases[static_cast<size_t>(phase)];
    // Index loop: adds are deferred and removals only mark, so no running hook moves or dies under
    // itself; a reset keeps the lists it drops until the outermost phase run ends.
    for (size_t i = 0; i < hooks.size(); ++i) {
        if (!hooks[i].removed) {
            hooks[i].hook();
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
    std::vector<std::vector<HookEntry>> dropped;
    for (auto& hooks : state.phases) {
        dropped.push_back(std::move(hooks));
        hooks.clear();
    }
    auto droppedPending = std::move(state.pendingAdds);
    state.pendingAdds.clear();
    state.inFrame = false;
    ++state.epoch;
    if (state.runningDepth > 0) {
        for (auto& hooks : dropped) {
            state.retired.push_back(std::move(hooks));
        }
    }
}

std::uint64_t PlayerLoop::Epoch() {
    return State().epoch;
}

}  // namespace engine
