// What the lobby, the big-level win and the tutorials read about big levels: the config of the big
// level that comes next, whether the feature shows at all, whether that level can be started now
// and has just become startable, and the regular level that unlocks it (1-based).
#pragma once

#include <cstdint>
#include <memory>

#include "engine/base/TypeName.h"
#include "engine/reactive/IReadOnlyReactiveProperty.h"
#include "level/config/BigLevelConfig.h"

namespace meta {

class IBigLevelService {
    ENGINE_TYPE_NAME(IBigLevelService)
public:
    using ConfigPointer = std::shared_ptr<level::BigLevelConfig>;

    virtual ~IBigLevelService() = default;

    // Empty until the first config has arrived.
    virtual const engine::IReadOnlyReactiveProperty<ConfigPointer>& DisplayLevelData() const = 0;
    virtual const engine::IReadOnlyReactiveProperty<bool>& IsDisplayLevelAvailable() const = 0;
    // Notified on every update, also when unchanged.
    virtual const engine::IReadOnlyReactiveProperty<bool>& IsStartLevelAvailable() const = 0;
    // True only in the update that finds the regular line one short of the required level while
    // start was not yet available. Notified on every update, also when unchanged.
    virtual const engine::IReadOnlyReactiveProperty<bool>& IsStartLevelChanged() const = 0;
    virtual const engine::IReadOnlyReactiveProperty<std::int32_t>& RequireLevelToStart() const = 0;
};

}  // namespace meta
