// The views of the game states, built in code and stored under their class names for the UI
// factory: "NextLevelPopup" (borders and a content panel that fade in, a regular and a hard
// "Level {0}" start button, the hard one marked, the reward slider with the collection button
// above them and the daily-missions and tournament buttons below) and "WinPopup" (a full-screen background
// that hurries the sequence when tapped, a block layer, a "Well done!" panel that pops and clears away,
// and 1.5 s of canvas confetti followed by a 0.3 s pause). The catalog entries of the same keys
// name them.
#pragma once

#include <functional>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"

namespace level {

class GameStateViews {
public:
    static constexpr float CONFETTI_SECONDS = 1.5f;
    static constexpr float CONFETTI_CLOSE_DELAY = 0.3f;
    static constexpr float FADE_SECONDS = 0.25f;
    static constexpr const char* CONFETTI_SOUND = "win_confetti";

    static constexpr engine::Color BorderColor{0.98f, 0.85f, 0.35f, 1.0f};
    static constexpr engine::Color ContentColor{0.12f, 0.3f, 0.28f, 0.9f};
    static constexpr engine::Color RegularButtonColor{0.3f, 0.55f, 0.85f, 1.0f};
    static constexpr engine::Color HardButtonColor{0.85f, 0.2f, 0.2f, 1.0f};
    static constexpr engine::Color MissionsButtonColor{0.2f, 0.5f, 0.45f, 1.0f};
    static constexpr engine::Color TournamentButtonColor{0.45f, 0.3f, 0.65f, 1.0f};
    static constexpr float LOBBY_BUTTON_PULSE_SECONDS = 0.2f;
    static constexpr engine::Color WinBackgroundColor{0.05f, 0.05f, 0.12f, 0.55f};
    static constexpr engine::Color WinPanelColor{0.98f, 0.95f, 0.88f, 1.0f};

    static void Register();
    // What builds the flying progress icons into the daily-missions and tournament buttons; the
    // lobby's views set it before the popup is first built.
    static void SetProgressIconsPart(std::function<void(engine::GameObject&)> build);
    static engine::GameObject& BuildNextLevelPopup();
    static engine::GameObject& BuildWinPopup();
};

}  // namespace level
