/*
 * Reads the effects of hidden item types from JSON and finds them by type. The JSON reader fills a
 * list, OnAfterLoad builds the index from it, and GetEffectConfig searches that index, so a lookup
 * finds nothing before OnAfterLoad has run. List and index share the same EffectData objects.
 */
#include "level/effects/EffectConfig.h"

#include "engine/assets/ContentTypes.h"
#include "engine/base/Exceptions.h"
#include "engine/base/JsonFields.h"
#include "framework/util/CollectionExtensions.h"
#include "level/effects/EffectMaterials.h"

namespace level {

// Returns an empty string for an empty list, so that GetRandom is not asked to choose from
// nothing.
std::string EffectData::RandomKey(const std::vector<engine::AssetReference>& references) {
    if (references.empty()) {
        return {};
    }
    return framework::CollectionExtensions::GetRandom(references).RuntimeKey();
}

void EffectConfig::RegisterContentType() {
    engine::ContentTypes::RegisterData<EffectConfig>(CONTENT_TYPE);
}

// Gives null for a type that is not listed; callers must check.
std::shared_ptr<const EffectData> EffectConfig::GetEffectConfig(HiddenItemType type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

// The index is cleared first, since entries of an earlier load would otherwise be taken for
// duplicates.
void EffectConfig::OnAfterLoad() {
    byType_.clear();
    for (const TypeToEffectConfig& entry : typeToEffectConfigList) {
        if (!byType_.emplace(entry.Type, entry.effectData).second) {
            throw engine::FormatException("Failed to build effect config '" + Name() + "': type '" +
                                          engine::EnumNames::ToString(entry.Type) + "' is listed twice");
        }
    }
}

void from_json(const nlohmann::json& json, EffectData& data) {
    engine::ReadField(json, "type", data.type);
    engine::ReadField(json, "duration", data.duration);
    engine::ReadField(json, "rewardLabelVFXReferences", data.rewardLabelVFXReferences);
    engine::ReadField(json, "generalVFXReferences", data.generalVFXReferences);
    // A missing or null sound leaves the default in place.
    if (auto sound = json.find("sound"); sound != json.end() && !sound->is_null()) {
        data.sound = engine::AudioEvent(sound->get<std::string>());
    }
    if (auto color = json.find("fillColor"); color != json.end()) {
        try {
            data.fillColor = EffectMaterials::ReadColor(*color);
        } catch (const engine::FormatException& error) {
            // Rethrown with the field's name in front, so the message tells which value was
            // malformed.
            throw engine::FormatException(std::string("Failed to read effect: \"fillColor\": ") +
                                          error.what());
        }
    }
    if (auto material = json.find("customMaterial"); material != json.end()) {
        data.customMaterial = EffectMaterials::Read(*material);
    }
}

void from_json(const nlohmann::json& json, EffectConfig& config) {
    // Emptied first, so reading into a used config replaces its entries.
    config.typeToEffectConfigList.clear();
    if (auto list = json.find("typeToEffectConfigList"); list != json.end()) {
        for (const auto& item : *list) {
            TypeToEffectConfig entry;
            engine::ReadField(item, "Type", entry.Type);
            auto data = std::make_shared<EffectData>();
            if (auto effect = item.find("effectData"); effect != item.end()) {
                from_json(*effect, *data);
            }
            // Without "effectData" the entry still gets an object with default values, not a null
            // pointer.
            entry.effectData = std::move(data);
            config.typeToEffectConfigList.push_back(std::move(entry));
        }
    }
}

}  // namespace level
