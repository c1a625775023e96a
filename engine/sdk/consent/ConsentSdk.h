// The ad mediation SDK's consent flow as the game uses it: whether the consent question has been
// answered (either way), whether the user consented, and the consent flow's geography. This build
// links the local stand-in, which initializes one frame after its first use and then takes the
// answer from, in turn:
//   1. the answer stored by an earlier run ("standins/consent.json");
//   2. the command line (`SetCommandLineAnswer`, from --consent accept|decline);
//   3. the "consent" section of the stand-in config ({"answer": "accept"|"decline"});
//   4. the player: with a window, its own overlay asks "Allow analytics, personalised ads and crash
//      reports?" with Accept and Decline, and the answer is stored; without one the run counts as
//      declined, nothing is stored, and it says so in the log.
// It never answers for the player beyond that. Every call that changes something is recorded in
// "standins/consent.jsonl".
#pragma once

#include <optional>
#include <string>

#include "engine/sdk/standin/StandinRecorder.h"

namespace engine {

enum class ConsentFlowUserGeography { Unknown, Gdpr, Other };

class ConsentSdk {
public:
    static constexpr const char* Question = "Allow analytics, personalised ads and crash reports?";
    static constexpr int OverlaySortingOrder = 30000;

    // Starts the initialization if it has not begun; the SDK is initialized on the next frame.
    static void Initialize();
    static bool IsInitialized();
    // The question has been answered, either way. Starts the initialization when needed.
    static bool IsUserConsentSet();
    static bool HasUserConsent();
    // "gdpr" (default) or "other" from the config's "geography"; Unknown until initialized.
    static ConsentFlowUserGeography Geography();

    static void SetCommandLineAnswer(std::optional<bool> accept);
    // Whether there is a window to ask in; false (headless) unless the executable says otherwise.
    static void SetInteractive(bool interactive);
    // The overlay is up, waiting for the player.
    static bool IsAsking();
    // What the overlay's buttons do: records and stores the player's answer and closes the overlay.
    static void Answer(bool accept);

    static std::string AnswerFilePath();
    static StandinRecorder& Recorder();
    // Back to a fresh process: not initialized, no answer in memory, overlay gone.
    static void ResetForTests();
};

}  // namespace engine
