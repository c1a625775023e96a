// What the booster views of the HUD share: following one kind's stock together with the level's
// infinity switch, and the popup that tells the player a rewarded video could not be shown.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/reactive/Disposable.h"
#include "meta/boosters/IBoostersService.h"
#include "ui/core/IUIManager.h"

namespace meta {

// Placement of the rewarded videos started from the HUD.
inline constexpr const char* GAMEPLAY_HUD_PLACEMENT = "gameplay_hud";
inline constexpr const char* VIDEO_NOT_LOADED_TEXT_ID = "video_not_loaded";

// Calls `onChange(stock, isInfinite)` at once and on every change of either.
engine::Disposable ObserveStock(const IBoostersService& boosters, BoosterId id,
                                std::function<void(std::int32_t, bool)> onChange);

// Shows the text popup without title and "video_not_loaded" (not awaited).
void ShowVideoNotLoaded(ui::IUIManager& uiManager);

}  // namespace meta
