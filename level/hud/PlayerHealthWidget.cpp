/*
 * Turns the health model's values into text, an infinity flag and two animation triggers, by
 * comparing each health value with the one before.
 */
#include "level/hud/PlayerHealthWidget.h"

#include <string>

namespace level {

void PlayerHealthWidget::Construct(std::shared_ptr<IPlayerHealth> playerHealthModel) {
    // Taken before subscribing: with the default 0, a starting health of 3 would count as a rise.
    previousValue_ = playerHealthModel->Health().Value();
    playerHealthModel->Health()
        .Subscribe([this](const std::int32_t& value) {
            healthText_.SetValue(std::to_string(value));
            if (value < previousValue_) {
                playDecreaseHealthAnimation_.OnNext();
            } else if (value > previousValue_) {
                playIncreaseHealthAnimation_.OnNext();
            }
            // Stored only after the comparison. From 3 to 2 fires the decrease, and an equal value
            // fires nothing.
            previousValue_ = value;
        })
        .AddTo(*this);
    playerHealthModel->IsInfiniteHealth()
        .Subscribe([this](const bool& value) { isInfinityHealth_.SetValue(value); })
        .AddTo(*this);
}

void PlayerHealthWidget::GatherObservableProperties() {
    AddObservableProperty(IS_INFINITY_HEALTH, isInfinityHealth_);
    AddObservableProperty(HEALTH_TEXT, healthText_);
    AddObservableProperty(PLAY_DECREASE_HEALTH_ANIMATION, playDecreaseHealthAnimation_);
    AddObservableProperty(PLAY_INCREASE_HEALTH_ANIMATION, playIncreaseHealthAnimation_);
}

}  // namespace level
