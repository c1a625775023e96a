// The settings asset of one level, fetched by its content key ("Level_3"). Read-only at run time.
// A big level's settings are a `BigLevelConfig`; `LevelType` and `CollectType` come from the class
// and are never stored, so they are the only way code tells the two kinds apart.
//
// JSON: one key per field under the field's name ("PetsToFind": 12, "Difficulty": "Hard",
// "LevelTemplate": "<template key>", ...); a field the file lacks keeps the default below.
// A `health` of 0 or below -1 is a content error: it is logged at load and read as 1, one costly
// miss ends the level.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetReference.h"
#include "engine/assets/ContentObject.h"
#include "engine/base/TypeName.h"
#include "level/config/CollectType.h"
#include "level/config/LevelDifficulty.h"
#include "level/config/LevelType.h"
#include "level/config/WhistleSettings.h"

namespace level {

class LevelConfig : public engine::ContentObject {
    ENGINE_TYPE_NAME(LevelConfig)
public:
    static constexpr const char* CONTENT_TYPE = "LevelConfig";
    static constexpr std::int32_t INFINITE_HEALTH = -1;

    LevelConfig() = default;

    virtual level::CollectType CollectType() const { return level::CollectType::Highlight; }
    virtual level::LevelType LevelType() const { return level::LevelType::Regular; }

    // The key the level view is instantiated under: the template reference's runtime key.
    const std::string& LevelTemplateId() const { return LevelTemplate.RuntimeKey(); }
    const std::string& LevelAssetName() const { return LevelTemplateName; }
    bool IsInfiniteHealth() const { return health == INFINITE_HEALTH; }
    bool IsHard() const { return Difficulty == LevelDifficulty::Hard; }
    const std::vector<std::int32_t>& PetIndexesToBeFoundFirst() const { return petIndexesToBeFoundFirst; }
    const std::vector<std::int32_t>& PetIndexesToBeFoundLast() const { return petIndexesToBeFoundLast; }
    // Stores a copy; an empty list for none.
    void SetPetIndexesToBeFoundLast(std::vector<std::int32_t> ids) {
        petIndexesToBeFoundLast = std::move(ids);
    }
    // Found pets after which the whistle offer comes; `PetsToFind` + 1 (never) when it is off.
    std::int32_t PetsToActivateWhistle() const;

    // Checks the health read from the file (see above).
    void OnAfterLoad() override;

    // Lets the asset system read assets of the type "LevelConfig".
    static void RegisterContentType();

    LevelDifficulty Difficulty = LevelDifficulty::Easy;
    engine::AssetReference LevelTemplate;
    std::string LevelTemplateName;
    std::int32_t PetsToFind = 0;
    level::WhistleSettings whistleSettings = level::WhistleSettings::CalculateFromTheEnd;
    std::int32_t petsToActivateWhistleDelta = 5;
    float HorizontalSize = 10.24f;
    float VerticalSize = 10.24f;
    std::int32_t health = 5;
    std::vector<std::int32_t> petIndexesToBeFoundFirst;
    std::vector<std::int32_t> petIndexesToBeFoundLast;
    bool infinityBoosters = false;
};

void from_json(const nlohmann::json& json, LevelConfig& config);

}  // namespace level
