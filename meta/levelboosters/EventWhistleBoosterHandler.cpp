#include "meta/levelboosters/EventWhistleBoosterHandler.h"

namespace meta {

void EventWhistleBoosterHandler::Initialize(std::int32_t petsToActivateWhistle) {
    timerValue_ = 0.0f;
    petsToActivate_ = petsToActivateWhistle;
}

void EventWhistleBoosterHandler::SetWhistleInActive(const app::LevelData& data) {
    (void)data;
    isActivate_ = false;
}

}  // namespace meta
