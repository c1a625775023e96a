/*
 * Turns plain level data, found-effect settings and praise-label settings into JSON text, and
 * parses the effect settings back. Each writer fills an ordered document key by key, in the order
 * wanted in the text, and ends it with a newline. Every tile, pet and prop position passes through
 * RoundWorld first. The functions share no state, so they can be called in any order.
 */
#include "tools/levelgen/TemplateFormats.h"

#include <cmath>

namespace levelgen {

// Scales, rounds to a whole number and scales back: 1.23456 becomes 12345.6, then 12346, then
// 1.2346. A tiny negative such as -0.00003 rounds to negative zero, which compares equal to 0 and
// is replaced by plain 0.0.
double RoundWorld(double value) {
    double rounded = std::round(value * 10000.0) / 10000.0;
    return rounded == 0 ? 0.0 : rounded;  // no "-0.0"
}

std::string TemplateFormats::LevelTemplate(const LevelTemplateData& data) {
    OrderedJson json;
    json["effectConfig"] = data.effectConfig;
    json["ring"] = data.ring;
    // Set to an array before the loop so that a level without tiles still writes an empty list;
    // pets and props do the same.
    json["tiles"] = OrderedJson::array();
    for (const auto& tile : data.tiles) {
        json["tiles"].push_back({{"sprite", tile.sprite},
                                 {"x", RoundWorld(tile.x)},
                                 {"y", RoundWorld(tile.y)},
                                 {"sortingOrder", TileOrder}});
    }
    json["pets"] = OrderedJson::array();
    for (std::size_t id = 0; id < data.items.size(); ++id) {
        const auto& item = data.items[id];
        // The id is the item's index in data.items, so reordering the items renumbers the pets.
        json["pets"].push_back({{"id", id},
                                {"sprite", item.sprite},
                                {"x", RoundWorld(item.x)},
                                {"y", RoundWorld(item.y)},
                                {"rotation", 0},
                                {"scale", 1},
                                {"sortingOrder", PetOrder}});
    }
    json["props"] = OrderedJson::array();
    for (const auto& occluder : data.occluders) {
        json["props"].push_back({{"sprite", occluder.sprite},
                                 {"x", RoundWorld(occluder.x)},
                                 {"y", RoundWorld(occluder.y)},
                                 {"sortingOrder", PropOrder}});
    }
    return json.dump(1) + "\n";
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
        // Written as a list of four numbers, in the order of the fill array.
        data["fillColor"] = {effect.fill[0], effect.fill[1], effect.fill[2], effect.fill[3]};
        list.push_back({{"Type", effect.itemType}, {"effectData", data}});
    }
    OrderedJson json;
    json["typeToEffectConfigList"] = list;
    return json.dump(1) + "\n";
}

// Looks up the same key names that EffectConfig writes, so a key must be renamed in both.
// Malformed text or a missing key throws, and no partial list is returned.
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

// The limits are written as given; nothing here compares them.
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
