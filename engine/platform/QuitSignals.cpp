/*
 * Turns a termination signal into an ordinary quit request. Note stores the number in a flag, and
 * CheckForSignal, run by the frame loop, logs it and calls Application::Quit outside the handler.
 * Install sets up both halves.
 */
#include "engine/platform/QuitSignals.h"

#include <fmt/format.h>

#include <csignal>

#include "engine/base/Log.h"
#include "engine/core/Application.h"

namespace engine {
namespace {

// Written inside a signal handler, where logging or quitting is not allowed; volatile sig_atomic_t
// is a type a handler may store to.
volatile std::sig_atomic_t received = 0;
bool reported = false;
PlayerLoop::HookId hook = 0;
std::uint64_t hookEpoch = 0;

void Note(int signal) {
    received = signal;
}

const char* NameOf(int signal) {
    switch (signal) {
        case SIGINT:
            return "SIGINT";
        case SIGTERM:
            return "SIGTERM";
        case SIGHUP:
            return "SIGHUP";
        default:
            return "a signal";
    }
}

void CheckForSignal() {
    int signal = received;
    if (signal == 0 || reported) {
        return;
    }
    // The flag stays set, so Quit is requested once and not on every frame.
    reported = true;
    Log::Info(fmt::format("Quitting on {}", NameOf(signal)));
    Application::Quit();
}

}  // namespace

void QuitSignals::Install() {
    if (received == 0) {
        struct sigaction action {};
        action.sa_handler = &Note;
        sigemptyset(&action.sa_mask);
        // Interrupted calls resume; the handler stays only for the first signal.
        action.sa_flags = SA_RESTART | SA_RESETHAND;
        for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
            sigaction(signal, &action, nullptr);
        }
    }
    // Hooks again only when the loop's epoch has changed, so repeated calls do not add a second
    // check.
    if (hook == 0 || hookEpoch != PlayerLoop::Epoch()) {
        hookEpoch = PlayerLoop::Epoch();
        hook = PlayerLoop::Add(LoopPhase::Input, LoopSlot::InputSampling - 20, [] { CheckForSignal(); });
    }
}

int QuitSignals::Received() {
    return received;
}

}  // namespace engine
