// What the big-level win popup shows and the two answers it reports back: the big level just won
// (its reward booster and count), the action after a watched doubling video and the collect action.
#pragma once

#include <functional>
#include <memory>

#include "level/config/BigLevelConfig.h"

namespace meta {

struct BigLevelWinPopupData {
    std::shared_ptr<level::BigLevelConfig> Config;
    std::function<void()> OnDoubleCollectButtonClicked;
    std::function<void()> OnCollectButtonClicked;
};

}  // namespace meta
