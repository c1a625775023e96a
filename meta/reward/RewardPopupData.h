// What the reward popup shows and the two actions the reward service hands it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "meta/records/BoosterId.h"
#include "ui/components/IHaveIcon.h"

namespace meta {

struct RewardPopupData {
    BoosterId RewardId = BoosterId::Magnifier;
    std::int32_t RewardCount = 0;
    std::shared_ptr<const ui::IHaveIcon> HaveIcon;
    std::function<void()> OnCollectButtonClicked;
    std::function<void()> OnCollectDoubleButtonClicked;
};

}  // namespace meta
