// The registered builders of the found effects' small templates, configured by their catalog
// entry's "settings":
//   "ParticleBurst": a one-shot burst of sprite particles, pooled by the effects.
//     { "sprite": "Sparkle", "count": 12, "duration": 0.2, "lifetime": [0.3, 0.6],
//       "speed": [1, 2.5], "size": [0.05, 0.12], "gravity": 0, "sortingOrder": 500,
//       "colors": [[1, 0.9, 0.4, 1]] }
//   "RewardLabel": a praise label, a sprite that pops, rises and fades, then switches itself off.
//     { "sprite": "RewardWord_Great", "sortingOrder": 600 }
// Sprites load by key when the template is instantiated and are released with the instance.
#pragma once

namespace level {

class EffectTemplates {
public:
    static constexpr const char* ParticleBurstBuilder = "ParticleBurst";
    static constexpr const char* RewardLabelBuilder = "RewardLabel";

    static void Register();
};

}  // namespace level
