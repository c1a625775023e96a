// The level's one-time whistle offer, as the level load drives it: `Initialize` at every load with
// the finds after which the offer may come, `SetWhistleInActive` once the level view exists. This
// is the part the level needs; the offer's trigger, lifetime and paid search come with the
// boosters' level handlers, which complete this class in place. Until then it only keeps what it
// is told.
#pragma once

#include <cstdint>

#include "app/data/LevelData.h"
#include "engine/base/TypeName.h"

namespace meta {

class EventWhistleBoosterHandler {
public:
    ENGINE_TYPE_NAME(EventWhistleBoosterHandler)
    EventWhistleBoosterHandler() = default;
    virtual ~EventWhistleBoosterHandler() = default;

    void Initialize(std::int32_t petsToActivateWhistle);
    void SetWhistleInActive(const app::LevelData& data);
    void SetWhistleActive() { isActivate_ = true; }

    std::int32_t PetsToActivate() const { return petsToActivate_; }
    bool IsActivate() const { return isActivate_; }
    float TimerValue() const { return timerValue_; }

private:
    float timerValue_ = 0.0f;
    std::int32_t petsToActivate_ = 0;
    bool isActivate_ = false;
};

}  // namespace meta
