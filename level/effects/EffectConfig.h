// What a found pet looks like, by its item type: the sprite fades out (`Disappear`), is tinted
// (`Fill`) or is redrawn from its distance field with a material (`SdfMaterial`), with a sound and
// pooled particle effects (one list for finds that show a praise label, one for the others).
//
// JSON ("EffectConfig"):
//   { "typeToEffectConfigList": [ { "Type": "Regular", "effectData": {
//       "type": "Fill", "duration": 0.35, "rewardLabelVFXReferences": ["StarBurst"],
//       "generalVFXReferences": ["SparkleBurst"], "sound": "pet_found_1",
//       "fillColor": [1, 0.84, 0.2, 1], "customMaterial": null } } ] }
// The map from type to effect is built in list order after every load; a type listed twice fails
// the load.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetReference.h"
#include "engine/assets/ContentObject.h"
#include "engine/audio/AudioEvent.h"
#include "engine/base/EnumNames.h"
#include "engine/base/TypeName.h"
#include "engine/core/Color.h"
#include "engine/render/Material.h"
#include "level/model/HiddenItemType.h"

namespace level {

enum class EffectType : std::int32_t { Disappear = 0, Fill = 1, SdfMaterial = 2 };

ENGINE_ENUM_NAMES(EffectType, {EffectType::Disappear, "Disappear"}, {EffectType::Fill, "Fill"},
                  {EffectType::SdfMaterial, "SdfMaterial"})

class EffectData {
public:
    EffectType Type() const { return type; }
    float Duration() const { return duration; }
    const engine::AudioEvent& Sound() const { return sound; }
    engine::Color FillColor() const { return fillColor; }
    const std::shared_ptr<const engine::Material>& CustomMaterial() const { return customMaterial; }
    // The runtime key of one entry of the list, drawn uniformly; empty for an empty list.
    std::string GetRandomRewardLabelVFXKey() const { return RandomKey(rewardLabelVFXReferences); }
    std::string GetRandomGeneralVFXKey() const { return RandomKey(generalVFXReferences); }

    EffectType type = EffectType::Disappear;
    float duration = 0.3f;
    std::vector<engine::AssetReference> rewardLabelVFXReferences;
    std::vector<engine::AssetReference> generalVFXReferences;
    engine::AudioEvent sound;
    engine::Color fillColor = engine::Color::White();
    std::shared_ptr<const engine::Material> customMaterial;

private:
    static std::string RandomKey(const std::vector<engine::AssetReference>& references);
};

struct TypeToEffectConfig {
    HiddenItemType Type = HiddenItemType::Regular;
    std::shared_ptr<const EffectData> effectData;
};

class EffectConfig : public engine::ContentObject {
    ENGINE_TYPE_NAME(EffectConfig)
public:
    static constexpr const char* CONTENT_TYPE = "EffectConfig";
    static void RegisterContentType();

    // The effect of the type; null when the list has none.
    std::shared_ptr<const EffectData> GetEffectConfig(HiddenItemType type) const;

    // Builds the map from the list; call again after changing the list in code.
    void OnAfterLoad() override;

    std::vector<TypeToEffectConfig> typeToEffectConfigList;

private:
    std::map<HiddenItemType, std::shared_ptr<const EffectData>> byType_;
};

void from_json(const nlohmann::json& json, EffectData& data);
void from_json(const nlohmann::json& json, EffectConfig& config);

}  // namespace level
