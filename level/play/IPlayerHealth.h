// The health of the level being played. The level's config gives it (or infinite health), the
// misses saved on the level line are taken off when the level loads, and every costly miss takes
// one point; a revive fills it again. The lose trigger watches `Health`.
#pragma once

#include <cstdint>
#include <memory>

#include "app/data/LevelData.h"
#include "engine/base/TypeName.h"
#include "engine/reactive/IReadOnlyReactiveProperty.h"
#include "level/config/LevelConfig.h"

namespace level {

class IPlayerHealth {
public:
    ENGINE_TYPE_NAME(IPlayerHealth)
    virtual ~IPlayerHealth() = default;

    virtual const engine::IReadOnlyReactiveProperty<bool>& IsInfiniteHealth() const = 0;
    virtual const engine::IReadOnlyReactiveProperty<std::int32_t>& Health() const = 0;
    virtual const engine::IReadOnlyReactiveProperty<std::int32_t>& MaxHealth() const = 0;
    virtual void Initialize(std::shared_ptr<app::LevelData> data, const LevelConfig& config) = 0;
    virtual void ConfirmMissClick() = 0;
    virtual void RestoreHealth() = 0;
};

}  // namespace level
