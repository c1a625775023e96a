// The views of the game scene, built in code and stored under their class names ("GameplayHud",
// "CurtainPopup", "TextPopup", "CounterPopup", "LobbyScreen", "TimeRunningOutPopup",
// "HealthLeftPopup", "TimeOutPopup") for the UI factory, and the pooled miss mark "MissClickVfx";
// the HUD carries the boosters' views, whose builders also register the thrown bone "BoneBooster"
// and the "WhistlePopup". Until the level art exists they are flat colours laid out on the
// 1080 x 2400 reference screen. `Register` registers the builders; the catalog entries of the same
// keys name them.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"

namespace level {

class GameViews {
public:
    static constexpr const char* MISS_CLICK_VFX = "MissClickVfx";
    static constexpr float CURTAIN_SECONDS = 0.35f;
    static constexpr float MISS_MARK_SECONDS = 0.4f;

    static constexpr engine::Color HudBarColor{0.1f, 0.12f, 0.2f, 0.8f};
    static constexpr engine::Color ProgressTrackColor{0.25f, 0.27f, 0.35f, 1.0f};
    static constexpr engine::Color ProgressFillColor{0.35f, 0.8f, 0.4f, 1.0f};
    static constexpr engine::Color HeartColor{0.9f, 0.2f, 0.3f, 1.0f};
    static constexpr engine::Color ClockColor{0.95f, 0.8f, 0.3f, 1.0f};
    static constexpr engine::Color HardColor{0.85f, 0.15f, 0.15f, 1.0f};
    static constexpr engine::Color CurtainColor{0.16f, 0.1f, 0.22f, 1.0f};
    static constexpr engine::Color PanelColor{0.98f, 0.95f, 0.88f, 1.0f};
    static constexpr engine::Color ButtonColor{0.3f, 0.55f, 0.85f, 1.0f};
    static constexpr engine::Color WatchColor{0.3f, 0.72f, 0.36f, 1.0f};
    static constexpr engine::Color UnavailableColor{0.6f, 0.6f, 0.6f, 1.0f};
    static constexpr engine::Color ShadeColor{0.0f, 0.0f, 0.0f, 0.6f};
    static constexpr engine::Color LobbyColor{0.22f, 0.52f, 0.45f, 1.0f};
    static constexpr engine::Color VignetteColor{0.85f, 0.05f, 0.05f, 1.0f};
    static constexpr engine::Color MissColor{0.9f, 0.1f, 0.1f, 1.0f};

    static void Register();
    // Puts a part of a higher layer (the big-level button) on the lobby screen's template, built
    // into the screen's root each time the template is built; a part set again under the same
    // name replaces the earlier one.
    static void SetLobbyScreenPart(const std::string& name, std::function<void(engine::GameObject&)> build);
    // The English text of a text id; the id itself when it has none.
    static std::string EnglishText(const std::string& id);
};

}  // namespace level
