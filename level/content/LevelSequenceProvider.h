// Decides which regular level is loaded when the line asks for level n: n itself when its content
// is on the device, otherwise a fallback level, chosen cyclically among the available levels after
// the one used last and written into the line's fallback record, so the same fallback comes back
// while the same level is asked for. The line's `CurrentLevel` is never changed here.
//
// As an entry point it also keeps the remote content preloading around both lines' positions:
// every change of either line's current level refreshes both.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/async/Task.h"
#include "engine/di/EntryPoints.h"
#include "engine/di/Inject.h"
#include "engine/reactive/CompositeDisposable.h"
#include "level/content/ILevelAvailabilityService.h"
#include "level/content/LevelStatus.h"
#include "level/save/ILevelProgressProvider.h"

namespace level {

class LevelSequenceProvider : public engine::IStartable, public engine::IDisposable {
public:
    ENGINE_TYPE_NAME(LevelSequenceProvider)
    using Inject = engine::Inject<ILevelAvailabilityService, ILevelProgressProvider>;
    using Interfaces = engine::Interfaces<engine::IStartable, engine::IDisposable>;

    static constexpr LevelType TYPE = LevelType::Regular;
    static constexpr LogLevel LOG_LEVEL = LogLevel::Debug;

    LevelSequenceProvider(std::shared_ptr<ILevelAvailabilityService> availability,
                          std::shared_ptr<ILevelProgressProvider> levelProgressProvider);
    ~LevelSequenceProvider() override;

    void Start() override;
    void Dispose() override;

    // The regular level to load for the requested one. A request below 0 is served as level 0.
    virtual engine::Task<std::int32_t> GetLevelForSequence(std::int32_t requestedLevel);
    // The next fallback, recorded in the line's fallback record; -1 when none qualifies.
    std::int32_t GetFallbackLevel(std::int32_t requiredLevel);
    std::int32_t LatestLevelReached(LevelType type) const;
    void OnCurrentLevelUpdated(std::int32_t);

private:
    static engine::Task<std::int32_t> Resolve(std::shared_ptr<ILevelAvailabilityService> availability,
                                              std::shared_ptr<ILevelProgressProvider> progress,
                                              std::int32_t skipFirstLevelsOnCycled,
                                              std::int32_t requestedLevel);
    static std::int32_t FindFallback(ILevelAvailabilityService& availability,
                                     ILevelProgressProvider& progress, std::int32_t skipFirstLevelsOnCycled,
                                     std::int32_t requiredLevel);
    static void Log(std::string_view message, LogLevel level);

    std::int32_t skipFirstLevelsOnCycled_ = 1;
    std::shared_ptr<ILevelAvailabilityService> availability_;
    std::shared_ptr<ILevelProgressProvider> levelProgressProvider_;
    engine::CompositeDisposable subscriptions_;
};

}  // namespace level
