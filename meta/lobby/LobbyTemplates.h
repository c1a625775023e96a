// The lobby's big-level views: the card "BigLevelStartPopup" (registered as a template builder
// under that name), the big-level button with its warning toast, which the lobby screen's template
// carries beside the next-level popup, and the progress icons for the next-level popup's mission
// and tournament buttons, both built into a parent.
#pragma once

#include "engine/core/GameObject.h"
#include "meta/lobby/BigLevelButtonWidget.h"
#include "meta/lobby/UIProgressAnimation.h"

namespace meta {

class LobbyTemplates {
public:
    static constexpr float UNLOCK_SECONDS = 0.4f;
    static constexpr float MARK_SECONDS = 0.3f;
    static constexpr float TOAST_FADE_SECONDS = 0.2f;
    static constexpr float PROGRESS_ICON_SECONDS = 0.5f;

    // Registers the builder "BigLevelStartPopup", puts the big-level button on the lobby screen
    // and the progress icons on the next-level popup's mission and tournament buttons.
    static void Register();
    static engine::GameObject& BuildBigLevelStartPopup();
    static BigLevelButtonWidget& BuildBigLevelButton(engine::GameObject& parent);
    static UIProgressAnimation& BuildProgressIcons(engine::GameObject& parent);
};

}  // namespace meta
