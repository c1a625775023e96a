// Follows the two level lines for the lobby's big-level button. Every change of the regular index
// (its current value at start included) and of the big index works out, for the current big
// level, the regular level that unlocks it, whether it can be started, and whether this very
// update made it startable; then it asks for the big level's config without waiting for it.
// Requests are numbered and only the newest one's config is taken, so a slow older request can
// never replace the config of a newer big level. A request that fails keeps the config shown.
// Switched off by its settings, it stays locked and loads nothing.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/async/Task.h"
#include "engine/base/CancellationToken.h"
#include "engine/base/IDisposable.h"
#include "engine/di/EntryPoints.h"
#include "engine/di/Inject.h"
#include "engine/reactive/CompositeDisposable.h"
#include "engine/reactive/ReactiveProperty.h"
#include "level/config/GlobalGameConfig.h"
#include "level/content/ILevelConfigProvider.h"
#include "level/save/ILevelProgressProvider.h"
#include "meta/biglevels/BigLevelSettings.h"
#include "meta/biglevels/IBigLevelService.h"

namespace meta {

class BigLevelService final : public IBigLevelService,
                              public engine::IInitializable,
                              public engine::IDisposable {
    ENGINE_TYPE_NAME(BigLevelService)
public:
    using Inject = engine::Inject<BigLevelSettings, level::ILevelProgressProvider,
                                  level::ILevelConfigProvider, level::GlobalGameConfig>;
    using Interfaces = engine::Interfaces<IBigLevelService, engine::IInitializable, engine::IDisposable>;

    BigLevelService(std::shared_ptr<BigLevelSettings> settings,
                    std::shared_ptr<level::ILevelProgressProvider> progressProvider,
                    std::shared_ptr<level::ILevelConfigProvider> configProvider,
                    std::shared_ptr<level::GlobalGameConfig> globalGameConfig);
    ~BigLevelService() override;

    const engine::IReadOnlyReactiveProperty<ConfigPointer>& DisplayLevelData() const override {
        return displayLevelData_;
    }
    const engine::IReadOnlyReactiveProperty<bool>& IsDisplayLevelAvailable() const override {
        return isDisplayLevelAvailable_;
    }
    const engine::IReadOnlyReactiveProperty<bool>& IsStartLevelAvailable() const override {
        return isStartLevelAvailable_;
    }
    const engine::IReadOnlyReactiveProperty<bool>& IsStartLevelChanged() const override {
        return isStartLevelChanged_;
    }
    const engine::IReadOnlyReactiveProperty<std::int32_t>& RequireLevelToStart() const override {
        return requireLevelToStart_;
    }

    void Initialize() override;
    void Dispose() override;

private:
    void EnableUI(std::int32_t currentBigLevelIndex, std::int32_t currentRegularLevelIndex);
    void Update();
    static engine::Task<> RequestConfig(BigLevelService* self, std::int32_t bigLevelIndex,
                                        std::uint64_t request, engine::CancellationToken token);

    engine::ReactiveProperty<ConfigPointer> displayLevelData_;
    engine::ReactiveProperty<bool> isDisplayLevelAvailable_{false};
    engine::ReactiveProperty<bool> isStartLevelAvailable_{false};
    engine::ReactiveProperty<bool> isStartLevelChanged_{false};
    engine::ReactiveProperty<std::int32_t> requireLevelToStart_{0};

    std::shared_ptr<BigLevelSettings> settings_;
    std::shared_ptr<level::ILevelProgressProvider> progressProvider_;
    std::shared_ptr<level::ILevelConfigProvider> configProvider_;
    std::shared_ptr<level::GlobalGameConfig> globalGameConfig_;
    engine::CompositeDisposable subscription_;
    engine::CancellationTokenSource disposeSource_;
    std::uint64_t lastRequest_ = 0;
};

}  // namespace meta
