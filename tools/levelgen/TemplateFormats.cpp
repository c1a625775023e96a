#include "tools/levelgen/TemplateFormats.h"

#include <cmath>

namespace levelgen {

double RoundWorld(double value) {
    double rounded = std::round(value * 10000.0) / 10000.0;
    return rounded == 0 ? 0.0 : rounded;  // no "-0.0"
}

std::string TemplateFormats::LevelTemplate(const LevelTemplateData& data) {
    OrderedJson json;
    json["width"] = RoundWorld(data.width);
    json["height"] = RoundWorld(data.height);
    json["effectConfig"] = data.effectConfig;
    json["tiles"] = OrderedJson::array();
    for (const auto& tile : data.tiles) {
        json["tiles"].push_back(
            {{"sprite", tile.sprite}, {"x", RoundWorld(tile.x)}, {"y", RoundWorld(tile.y)}});
    }
    json["items"] = OrderedJson::array();
    for (const auto& item : data.items) {
        json["items"].push_back({{"name", item.name},
                                 {"sprite", item.sprite},
                                 {"x", RoundWorld(item.x)},
                                 {"y", RoundWorld(item.y)}});
    }
    json["occluders"] = OrderedJson::array();
    for (const auto& occluder : data.occluders) {
        json["occluders"].push_back(
            {{"sprite", occluder.sprite}, {"x", RoundWorld(occluder.x)}, {"y", RoundWorld(occluder.y)}});
    }
    return json.dump(1) + "\n";
}

LevelTemplateData TemplateFormats::ReadLevelTemplate(const std::string& text) {
    auto json = OrderedJson::parse(text);
    LevelTemplateData data;
    data.width = json.at("width").get<double>();
    data.height = json.at("height").get<double>();
    data.effectConfig = json.at("effectConfig").get<std::string>();
    for (const auto& tile : json.at("tiles")) {
        data.tiles.push_back(
            {tile.at("sprite").get<std::string>(), tile.at("x").get<double>(), tile.at("y").get<double>()});
    }
    for (const auto& item : json.at("items")) {
        data.items.push_back({item.at("name").get<std::string>(), item.at("sprite").get<std::string>(),
                              item.at("x").get<double>(), item.at("y").get<double>()});
    }
    for (const auto& occluder : json.at("occluders")) {
        data.occluders.push_back({occluder.at("sprite").get<std::string>(), occluder.at("x").get<double>(),
                                  occluder.at("y").get<double>()});
    }
    return data;
}

std::string TemplateFormats::EffectConfig(const std::vector<Effect>& effects) {
    OrderedJson list = OrderedJson::array();
    for (const auto& effect : effects) {
        OrderedJson data;
        data["type"] = effect.effectType;
        data["duration"] = effect.duration;
        data["rewardLabelVFXReferences"] = effect.rewardLabelVfx;
        data["generalVFXReferences"] = effect.generalVfx;
        data["sound"] = effect.sound;
        data["fillColor"] = {effect.fill[0], effect.fill[1], effect.fill[2], effect.fill[3]};
        list.push_back({{"Type", effect.itemType}, {"effectData", data}});
    }
    OrderedJson json;
    json["typeToEffectConfigList"] = list;
    return json.dump(1) + "\n";
}

std::vector<TemplateFormats::Effect> TemplateFormats::ReadEffectConfig(const std::string& text) {
    std::vector<Effect> effects;
    auto json = OrderedJson::parse(text);
    for (const auto& entry : json.at("typeToEffectConfigList")) {
        Effect effect;
        effect.itemType = entry.at("Type").get<std::string>();
        const auto& data = entry.at("effectData");
        effect.effectType = data.at("type").get<std::string>();
        effect.duration = data.at("duration").get<double>();
        effect.rewardLabelVfx = data.at("rewardLabelVFXReferences").get<std::vector<std::string>>();
        effect.generalVfx = data.at("generalVFXReferences").get<std::vector<std::string>>();
        effect.sound = data.at("sound").get<std::string>();
        effects.push_back(effect);
    }
    return effects;
}

std::string TemplateFormats::RewardLabelSettings(int minItems, int maxItems,
                                                 const std::vector<std::string>& ordinary,
                                                 const std::vector<std::string>& hard) {
    OrderedJson json;
    json["minCollectedItemsToReward"] = minItems;
    json["maxCollectedItemsToReward"] = maxItems;
    json["rewardLabelTemplates"] = ordinary;
    json["rewardLabelTemplatesForHard"] = hard;
    return json.dump(1) + "\n";
}

}  // namespace levelgen
