/*
 * Loads a level's settings in two steps: settle the content index, then format it into a key and
 * load the asset. Big levels wrap their index over the listed contents, while regular ones ask the
 * level sequence, which may answer with another level. Both public methods end in the static
 * coroutine Load, which does the awaiting.
 */
#include "level/content/LevelConfigProvider.h"

#include "engine/base/CultureInfo.h"
#include "engine/base/Exceptions.h"
#include "engine/base/StringFormat.h"

namespace level {

LevelConfigProvider::LevelConfigProvider(std::shared_ptr<ILevelProgressProvider> levelProgressProvider,
                                         std::shared_ptr<LevelSequenceProvider> sequenceProvider,
                                         std::shared_ptr<framework::IRuntimeAssetManager> assetManager,
                                         std::shared_ptr<GlobalGameConfig> globalGameConfig)
    : levelProgressProvider_(std::move(levelProgressProvider)),
      sequenceProvider_(std::move(sequenceProvider)),
      assetManager_(std::move(assetManager)),
      globalGameConfig_(std::move(globalGameConfig)) {}

engine::Task<std::shared_ptr<LevelConfig>> LevelConfigProvider::GetLevelConfigAsync(LevelType type,
                                                                                    std::int32_t levelIndex) {
    auto format = keyFormats_.find(type);
    if (format == keyFormats_.end()) {
        // The error travels in the returned task, so callers meet it where they await, just like a
        // failed load.
        return engine::Task<std::shared_ptr<LevelConfig>>::FromException(std::make_exception_ptr(
            engine::KeyNotFoundException("Failed to find the key format of level type '" +
                                         std::string(engine::EnumNames::ToString(type)) +
                                         "': only Regular and Big levels have content")));
    }
    if (type == LevelType::Big) {
        // A null sequence tells Load to use the index as it is. With three listed contents, index
        // 4 becomes 1 and the key "BigLevel_1".
        return Load(nullptr, assetManager_, format->second,
                    globalGameConfig_->GetLoopedBigLevelIndex(levelIndex));
    }
    return Load(sequenceProvider_, assetManager_, format->second, levelIndex);
}

engine::Task<std::shared_ptr<LevelConfig>> LevelConfigProvider::GetCurrentLevelConfigAsync(LevelType type) {
    // The position is read once, so a level change during the load does not alter what is fetched.
    return GetLevelConfigAsync(type, (*levelProgressProvider_)[type].Value());
}

// Static, with services and format taken by value: the coroutine holds its own copies and does not
// depend on the provider outliving the load.
engine::Task<std::shared_ptr<LevelConfig>> LevelConfigProvider::Load(
    std::shared_ptr<LevelSequenceProvider> sequence, std::shared_ptr<framework::IRuntimeAssetManager> assets,
    std::string format, std::int32_t levelIndex) {
    std::int32_t contentIndex = levelIndex;
    if (sequence != nullptr) {
        engine::Task<std::int32_t> resolving = sequence->GetLevelForSequence(levelIndex);
        contentIndex = co_await resolving;
    }
    const std::string key =
        engine::StringFormat::Format(engine::CultureInfo::Invariant(), format, contentIndex);
    engine::Task<std::shared_ptr<LevelConfig>> loading = assets->LoadAssetAsync<LevelConfig>(key);
    co_return co_await loading;
}

}  // namespace level
