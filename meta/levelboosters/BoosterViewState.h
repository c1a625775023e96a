// Which look a booster's HUD view shows: a stock to spend, boosters without limit in this level,
// or no stock (a tap on a button then offers a rewarded video).
#pragma once

#include <cstdint>

namespace meta {

enum class BoosterViewState : std::uint8_t { Regular = 0, Infinite = 1, RunOut = 2 };

// The look for a stock: `RunOut` appears only where `canRunOut` (the bone widget never shows it).
inline BoosterViewState ViewStateFor(std::int32_t stock, bool isInfinite, bool canRunOut = true) {
    if (isInfinite) {
        return BoosterViewState::Infinite;
    }
    return canRunOut && stock <= 0 ? BoosterViewState::RunOut : BoosterViewState::Regular;
}

}  // namespace meta
