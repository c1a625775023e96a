// Keeps, per level type, the content map of the levels that exist (found by probing the keys
// "Level_0", "Level_1", ... until one has no location) and whether each level's template is on the
// device, and downloads the templates around the player's position ahead of play. The level
// sequence triggers all of its work through `PreloadLevels`.
//
// The engine's asset system answers three questions: the locations of a key, the bytes still to
// download for a template, and the download of its package, which the engine checks against the
// size and SHA-256 of the shipped catalog before anything of it is used.
//
// One refresh runs at a time: it probes the types not yet probed, then runs a preload pass per
// type; a `PreloadLevels` meanwhile only moves the type's position, read when its pass begins.
// The state lives in a core shared with the running work, so a refresh that outlives the service
// touches nothing freed; disposing stops a running pass before its next download. A refresh cut
// off by the game quitting (the asset system shut down under it) or by the disposal ends quietly:
// no log entry and no failure report, and the level it was downloading is left to download again.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/IDisposable.h"
#include "engine/di/Inject.h"
#include "framework/assets/IRuntimeAssetManager.h"
#include "level/content/ILevelAvailabilityService.h"
#include "level/content/RemoteContentSettings.h"
#include "tutorial/contracts/ITutorialService.h"

namespace level {

class RemoteContentService final : public ILevelAvailabilityService, public engine::IDisposable {
public:
    ENGINE_TYPE_NAME(RemoteContentService)
    using Inject =
        engine::Inject<framework::IRuntimeAssetManager, tutorial::ITutorialService, RemoteContentSettings>;
    using Interfaces = engine::Interfaces<ILevelAvailabilityService, engine::IDisposable>;

    static constexpr const char* LEVEL_KEY = "Level_";
    static constexpr const char* LEVEL_BIG_KEY = "BigLevel_";

    RemoteContentService(std::shared_ptr<framework::IRuntimeAssetManager> assetManager,
                         std::shared_ptr<tutorial::ITutorialService> tutorialService,
                         std::shared_ptr<RemoteContentSettings> settings);
    ~RemoteContentService() override;

    engine::Event<LoadingProblemsEventData>& OnLoadingFailed() override;
    void PreloadLevels(std::int32_t levelNumber, LevelType type) override;
    engine::Task<> WaitIsReady(std::int32_t levelNumber, LevelType type) override;
    bool IsLevelAvailable(std::int32_t levelNumber, LevelType type) const override;
    std::int32_t GetLoadedLevelsCount(LevelType type) const override;
    std::int32_t GetTotalLevelsCount(LevelType type) const override;
    void Dispose() override;

    // The content map and probe state of a type.
    const ContentTypeData& Data(LevelType type) const;
    bool IsRefreshing() const;

    static std::string GetLevelConfigKey(std::int32_t levelNumber, LevelType type);
    // The level numbers a preload pass offers, in order, before the unknown and Available ones are
    // skipped: k + 1 levels from `from` on (k = min(count, preloadCount)), wrapping around the map
    // (not wrapping on an empty map), then the passed levels 0 to `from` - 1.
    static std::vector<std::int32_t> PreloadOffers(std::int32_t count, std::int32_t preloadCount,
                                                   std::int32_t from);

private:
    struct Core;
    std::shared_ptr<Core> core_;
};

}  // namespace level
