// The HUD's hearts: the health as text, whether it is infinite (the view then shows the infinity
// mark), and a trigger for each drop and each rise of the health (a miss, a revive). The value
// seen at `Construct` fires neither trigger.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/TypeName.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/reactive/Subject.h"
#include "framework/di/IInjectableComponent.h"
#include "level/play/IPlayerHealth.h"
#include "ui/core/UIWidget.h"

namespace level {

class PlayerHealthWidget : public ui::UIWidget, public framework::IInjectableComponent {
    ENGINE_TYPE_NAME(PlayerHealthWidget)
public:
    static constexpr const char* IS_INFINITY_HEALTH = "isInfinityHealth";
    static constexpr const char* HEALTH_TEXT = "healthText";
    static constexpr const char* PLAY_DECREASE_HEALTH_ANIMATION = "playDecreaseHealthAnimation";
    static constexpr const char* PLAY_INCREASE_HEALTH_ANIMATION = "playIncreaseHealthAnimation";

    ENGINE_INJECT_CONSTRUCT(IPlayerHealth)
    void Construct(std::shared_ptr<IPlayerHealth> playerHealthModel);

    const engine::IReadOnlyReactiveProperty<bool>& IsInfinityHealth() const { return isInfinityHealth_; }
    const engine::IReadOnlyReactiveProperty<std::string>& HealthText() const { return healthText_; }
    const engine::IObservable<engine::Unit>& PlayDecreaseHealthAnimation() const {
        return playDecreaseHealthAnimation_;
    }
    const engine::IObservable<engine::Unit>& PlayIncreaseHealthAnimation() const {
        return playIncreaseHealthAnimation_;
    }

protected:
    void GatherObservableProperties() override;
    void GatherBindableMethods() override {}

private:
    engine::ReactiveProperty<bool> isInfinityHealth_{false};
    engine::ReactiveProperty<std::string> healthText_;
    engine::Subject<engine::Unit> playDecreaseHealthAnimation_;
    engine::Subject<engine::Unit> playIncreaseHealthAnimation_;
    std::int32_t previousValue_ = 0;
};

}  // namespace level
