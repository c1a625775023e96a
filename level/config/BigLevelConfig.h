// The settings asset of one big level ("BigLevel_3"): a level with a countdown whose found pets
// hide, with a name, a description, icons and a booster reward. Its asset name is its catalog
// name, from which the big level's index is read back. The reward is a link to the booster's
// balance object, so it is the very object the balance hands out.
//
// JSON: the fields of `LevelConfig` plus "localizeNameKey", "localizeDescriptionKey",
// "smallIconRef", "largeIconRef" (sprite keys), "rewardData" (the booster data's catalog key),
// "rewardCount", "startTimerInSeconds" and "restoreTimeInSeconds".
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetLink.h"
#include "engine/assets/AssetReference.h"
#include "engine/base/TypeName.h"
#include "level/config/LevelConfig.h"
#include "meta/records/BoosterData.h"
#include "ui/components/IHaveIcon.h"

namespace level {

class BigLevelConfig : public LevelConfig, public ui::IHaveIcon {
    ENGINE_TYPE_NAME(BigLevelConfig)
public:
    static constexpr const char* CONTENT_TYPE = "BigLevelConfig";

    BigLevelConfig() = default;

    level::CollectType CollectType() const override { return level::CollectType::Hide; }
    level::LevelType LevelType() const override { return level::LevelType::Big; }

    const std::string& LocalizeNameKey() const { return localizeNameKey; }
    const std::string& LocalizeDescriptionKey() const { return localizeDescriptionKey; }
    // The booster that winning pays; null when none is set.
    const std::shared_ptr<meta::BoosterData>& RewardData() const { return rewardData.Get(); }
    std::int32_t RewardCount() const { return rewardCount; }
    std::int32_t StartTimerInSeconds() const { return startTimerInSeconds; }
    std::int32_t RestoreTimeInSeconds() const { return restoreTimeInSeconds; }
    std::optional<std::string> SmallIconKey() const override;
    std::optional<std::string> LargeIconKey() const override;

    // Lets the asset system read assets of the type "BigLevelConfig".
    static void RegisterContentType();

    std::string localizeNameKey;
    std::string localizeDescriptionKey;
    engine::AssetReference smallIconRef;
    engine::AssetReference largeIconRef;
    engine::AssetLink<meta::BoosterData> rewardData;
    std::int32_t rewardCount = 0;
    std::int32_t startTimerInSeconds = 240;
    std::int32_t restoreTimeInSeconds = 60;
};

void from_json(const nlohmann::json& json, BigLevelConfig& config);

}  // namespace level
