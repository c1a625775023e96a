// The level's health. `Initialize` sets the infinite flag before the values, so an observer of
// the health already sees the level's flag; infinite health reads 5 of 5 and never drops. A
// costly miss lowers the health first (at 0 the lose trigger ends the level inside this call) and
// only then records the miss on the level line.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/base/TypeName.h"
#include "engine/di/Inject.h"
#include "engine/reactive/ReactiveProperty.h"
#include "level/play/IPlayerHealth.h"

namespace level {

class PlayerHealth : public IPlayerHealth {
public:
    ENGINE_TYPE_NAME(PlayerHealth)
    static constexpr std::int32_t INFINITE_HEALTH_VALUE = 5;
    using Interfaces = engine::Interfaces<IPlayerHealth>;

    PlayerHealth() = default;

    const engine::IReadOnlyReactiveProperty<bool>& IsInfiniteHealth() const override {
        return isInfiniteHealth_;
    }
    const engine::IReadOnlyReactiveProperty<std::int32_t>& Health() const override { return health_; }
    const engine::IReadOnlyReactiveProperty<std::int32_t>& MaxHealth() const override { return maxHealth_; }
    void Initialize(std::shared_ptr<app::LevelData> data, const LevelConfig& config) override;
    void ConfirmMissClick() override;
    void RestoreHealth() override;

private:
    engine::ReactiveProperty<bool> isInfiniteHealth_{false};
    engine::ReactiveProperty<std::int32_t> health_{INFINITE_HEALTH_VALUE};
    engine::ReactiveProperty<std::int32_t> maxHealth_{INFINITE_HEALTH_VALUE};
    std::shared_ptr<app::LevelData> data_;
};

}  // namespace level
