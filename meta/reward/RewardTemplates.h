// The reward track's view templates: the popup "RewardPopup" (registered as a template builder
// under that name) and the two widgets the lobby's next-level popup holds, built into a parent by
// its own template code: the track's slider (`RewardViewModel`) and the award view
// (`AwardBoosterViewModel` with its state binder).
#pragma once

#include "engine/core/GameObject.h"
#include "meta/reward/AwardBoosterViewModel.h"
#include "meta/reward/RewardViewModel.h"

namespace meta {

class RewardTemplates {
public:
    static constexpr float SLIDER_SECONDS = 0.3f;
    static constexpr float END_ANIMATION_SECONDS = 0.3f;

    // Registers the builder "RewardPopup".
    static void Register();
    static engine::GameObject& BuildRewardPopup();
    static RewardViewModel& BuildRewardWidget(engine::GameObject& parent);
    static AwardBoosterViewModel& BuildAwardBoosterWidget(engine::GameObject& parent);
};

}  // namespace meta
