/*
 * Keeps current and maximum health as observable values and passes losses and restores on to the
 * level data when there is any. Infinite health leaves each method early, so it never touches that
 * data.
 */
#include "level/play/PlayerHealth.h"

#include <utility>

namespace level {

void PlayerHealth::Initialize(std::shared_ptr<app::LevelData> data, const LevelConfig& config) {
    data_ = std::move(data);
    isInfiniteHealth_.SetValue(config.health == LevelConfig::INFINITE_HEALTH);
    if (isInfiniteHealth_.Value()) {
        maxHealth_.SetValue(INFINITE_HEALTH_VALUE);
        health_.SetValue(INFINITE_HEALTH_VALUE);
        return;
    }
    maxHealth_.SetValue(config.health);
    // Misses already recorded count against a resumed level: health 3 with 1 missed click starts
    // at 2.
    const std::int32_t missed = data_ && data_->ProgressData ? data_->ProgressData->MissedClicks : 0;
    health_.SetValue(config.health - missed);
}

void PlayerHealth::ConfirmMissClick() {
    if (isInfiniteHealth_.Value() || health_.Value() == 0) {
        return;
    }
    health_.SetValue(health_.Value() - 1);
    if (data_) {
        data_->LoseHealth();
    }
}

void PlayerHealth::RestoreHealth() {
    if (isInfiniteHealth_.Value()) {
        return;
    }
    health_.SetValue(maxHealth_.Value());
    if (data_) {
        data_->RestoreHealth();
    }
}

}  // namespace level
