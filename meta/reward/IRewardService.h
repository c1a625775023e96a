// The reward track for the lobby: which step the player is in and how far along it (the target
// values), the copy of that progress the lobby's slider shows (the display values), whether the
// last won level completed the step, and the reward popup that pays it.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/async/Task.h"
#include "engine/base/TypeName.h"
#include "engine/reactive/IReadOnlyReactiveProperty.h"
#include "meta/records/BoosterId.h"
#include "ui/components/IHaveIcon.h"

namespace meta {

class IRewardService {
    ENGINE_TYPE_NAME(IRewardService)
public:
    using IconPointer = std::shared_ptr<const ui::IHaveIcon>;

    virtual ~IRewardService() = default;

    virtual const engine::IReadOnlyReactiveProperty<std::int32_t>& DisplayProgressLevelForNextReward()
        const = 0;
    virtual const engine::IReadOnlyReactiveProperty<std::int32_t>& DisplayTotalLevelForNextReward() const = 0;
    // Regular levels done in the current step.
    virtual const engine::IReadOnlyReactiveProperty<std::int32_t>& TargetProgressLevelForNextReward()
        const = 0;
    // The current step's level count.
    virtual const engine::IReadOnlyReactiveProperty<std::int32_t>& TargetTotalLevelForNextReward() const = 0;
    virtual const engine::IReadOnlyReactiveProperty<BoosterId>& DisplayRewardType() const = 0;
    // The current step itself.
    virtual const engine::IReadOnlyReactiveProperty<IconPointer>& DisplayRewardIcon() const = 0;
    virtual const engine::IReadOnlyReactiveProperty<std::int32_t>& DisplayRewardCount() const = 0;
    // The current step is complete and not yet paid.
    virtual const engine::IReadOnlyReactiveProperty<bool>& CanShowRewardPopup() const = 0;
    // Pays the current step, shows the reward popup and completes when it has closed.
    virtual engine::Task<> ShowRewardPopup() = 0;
    // Moves the display values to the target values.
    virtual void UpdateDisplayLevel() = 0;
};

}  // namespace meta
