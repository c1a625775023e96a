// The big levels' view templates: the popup "BigLevelWinPopup" (registered as a template builder
// under that name): a body with the title, the booster count and its word, the collect and double
// buttons, and the reward icon above it; the body and the reward each fade out on their own.
#pragma once

#include "engine/core/GameObject.h"

namespace meta {

class BigLevelTemplates {
public:
    static constexpr float HIDE_CORE_SECONDS = 0.3f;
    static constexpr float HIDE_REWARD_SECONDS = 0.3f;

    // Registers the builder "BigLevelWinPopup".
    static void Register();
    static engine::GameObject& BuildBigLevelWinPopup();
};

}  // namespace meta
