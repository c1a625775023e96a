// Turns a (level type, index) pair into the content key of the level's settings ("Level_12",
// "BigLevel_1") and loads it through the scope's asset manager, which owns the loaded asset. A
// failure of the sequence or of the load fails the task; nothing is caught here.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/di/Inject.h"
#include "framework/assets/IRuntimeAssetManager.h"
#include "level/config/GlobalGameConfig.h"
#include "level/content/ILevelConfigProvider.h"
#include "level/content/LevelSequenceProvider.h"
#include "level/save/ILevelProgressProvider.h"

namespace level {

class LevelConfigProvider : public ILevelConfigProvider {
public:
    ENGINE_TYPE_NAME(LevelConfigProvider)
    using Inject = engine::Inject<ILevelProgressProvider, LevelSequenceProvider,
                                  framework::IRuntimeAssetManager, GlobalGameConfig>;
    using Interfaces = engine::Interfaces<ILevelConfigProvider>;

    LevelConfigProvider(std::shared_ptr<ILevelProgressProvider> levelProgressProvider,
                        std::shared_ptr<LevelSequenceProvider> sequenceProvider,
                        std::shared_ptr<framework::IRuntimeAssetManager> assetManager,
                        std::shared_ptr<GlobalGameConfig> globalGameConfig);

    engine::Task<std::shared_ptr<LevelConfig>> GetLevelConfigAsync(LevelType type,
                                                                   std::int32_t levelIndex) override;
    engine::Task<std::shared_ptr<LevelConfig>> GetCurrentLevelConfigAsync(LevelType type) override;

private:
    static engine::Task<std::shared_ptr<LevelConfig>> Load(
        std::shared_ptr<LevelSequenceProvider> sequence,
        std::shared_ptr<framework::IRuntimeAssetManager> assets, std::string format, std::int32_t levelIndex);

    std::shared_ptr<ILevelProgressProvider> levelProgressProvider_;
    std::shared_ptr<LevelSequenceProvider> sequenceProvider_;
    std::shared_ptr<framework::IRuntimeAssetManager> assetManager_;
    std::shared_ptr<GlobalGameConfig> globalGameConfig_;
    std::map<LevelType, std::string> keyFormats_{{LevelType::Regular, "Level_{0}"},
                                                 {LevelType::Big, "BigLevel_{0}"}};
};

}  // namespace level
