// The frame loop. One frame runs its phases in a fixed order:
//   Input -> Update -> LateUpdate -> EndOfFrame -> Render
// and each phase runs its hooks by slot, then by the order they were added. The slots below are
// where the engine's own systems sit, so everybody agrees on, for example, "async continuations
// at update timing run after component updates and before tweens".
//
// Hooks added while a phase runs take effect from the next time that phase runs; hooks removed
// while a phase runs are skipped from that moment on.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

enum class LoopPhase { Input = 0, Update, LateUpdate, EndOfFrame, Render, Count };

// Slots inside a phase; lower runs first.
namespace LoopSlot {
inline constexpr int InputSampling = 0;      // Input: pointer and keyboard state for this frame
inline constexpr int InputModules = 100;     // Input: event systems process pointer events
inline constexpr int MainThreadQueue = 0;    // Update: callbacks posted from other threads
inline constexpr int Components = 100;       // Update / LateUpdate: Start, Update, LateUpdate of components
inline constexpr int EntryPoints = 200;      // Update / LateUpdate: tickable services
inline constexpr int Tasks = 300;            // Update / LateUpdate: async continuations and timed waits
inline constexpr int Tweens = 400;           // Update: tween engine
inline constexpr int EndOfFrameWaits = 100;  // EndOfFrame: tasks waiting for the end of the frame
inline constexpr int Destruction = 1000;     // EndOfFrame: deferred Destroy calls
inline constexpr int Draw = 100;             // Render
}  // namespace LoopSlot

class PlayerLoop {
public:
    using Hook = std::function<void()>;
    using HookId = std::uint64_t;

    static HookId Add(LoopPhase phase, int slot, Hook hook);
    static void Remove(HookId id);

    // Runs one whole frame with the given real (unscaled) frame length in seconds.
    static void RunFrame(double unscaledDeltaSeconds);
    static void RunPhase(LoopPhase phase);
    static LoopPhase CurrentPhase();
    static bool IsRunningFrame();
    // Drops every hook; used when the player shuts down.
    static void Reset();
    // Counts the Resets, so a system that installs its hooks lazily can tell that they are gone.
    static std::uint64_t Epoch();
};

}  // namespace engine
