// The authored looks of the in-level boosters, flat colours on the 1080 x 2400 reference screen
// until their art exists: the magnifier button, the bone widget and the whistle offer that the
// HUD template places in its booster slots, the thrown bone of the "BoneBooster" pool and the
// "WhistlePopup" view. `Register` registers the builders of the last two under those keys; the
// catalog entries of the same keys name them.
//
// The bone widget and the whistle offer start hidden (their canvas group at alpha 0, letting taps
// through) and fade in and out with their view's show and hide. Thrown bones fly under a parent
// beside the bone widget, not inside it, so a bone still in flight stays visible when the widget
// fades out at the end of the automatic throws.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"

namespace meta {

class BoosterTemplates {
public:
    static constexpr const char* WHISTLE_POPUP = "WhistlePopup";
    static constexpr const char* WHISTLE_SHOW_SOUND = "whistle_show";
    // The magnifier's attention cue: one scale pulse out and back.
    static constexpr float ATTRACT_PULSE_SECONDS = 0.6f;
    // The resting bone's appear and the bone widget's fade.
    static constexpr float BONE_SHOW_SECONDS = 0.2f;
    // The flight matches the found display of the pet the bone collects.
    static constexpr float BONE_THROW_SECONDS = 1.25f;
    static constexpr float WHISTLE_FADE_SECONDS = 0.25f;
    static constexpr float WHISTLE_HIDE_SECONDS = 0.3f;

    static constexpr engine::Color MagnifierColor{0.2f, 0.45f, 0.8f, 1.0f};
    static constexpr engine::Color CountBadgeColor{0.95f, 0.55f, 0.15f, 1.0f};
    static constexpr engine::Color InfiniteBadgeColor{0.55f, 0.3f, 0.85f, 1.0f};
    static constexpr engine::Color VideoBadgeColor{0.2f, 0.75f, 0.3f, 1.0f};
    static constexpr engine::Color BonePanelColor{0.45f, 0.3f, 0.2f, 1.0f};
    static constexpr engine::Color BoneColor{0.96f, 0.92f, 0.8f, 1.0f};
    static constexpr engine::Color WhistleRingColor{0.15f, 0.15f, 0.25f, 1.0f};
    static constexpr engine::Color WhistleFillColor{0.3f, 0.85f, 0.95f, 1.0f};
    static constexpr engine::Color WhistleColor{0.95f, 0.75f, 0.2f, 1.0f};

    static void Register();

    // Adds the magnifier button and the bone widget (with the thrown bones' parent) to `buttons`
    // and the whistle offer to `whistleSlot`. The caller collects the HUD's widgets afterwards.
    static void AddToHud(engine::GameObject& buttons, engine::GameObject& whistleSlot);

    static engine::GameObject& BuildBoneBooster();
    static engine::GameObject& BuildWhistlePopup();
};

}  // namespace meta
