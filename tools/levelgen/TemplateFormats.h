// The files the hidden-pets views read, written in one place so they follow their reader: the
// level template's layout (builder "LevelTemplate": picture tiles, the pets in id order, the
// foreground props above them, the found effects' and hint ring's keys), the found effects'
// settings and the praise labels' settings. Positions are world units with the picture's centre
// at the origin and y up; every sprite's pivot is its centre. Pet rotation is drawn into the pet's
// sprite, so the template places every pet unrotated at scale 1.
#pragma once

#include <string>
#include <vector>

#include "tools/levelgen/ContentSet.h"

namespace levelgen {

struct TemplateTile {
    std::string sprite;
    double x = 0, y = 0;
};

struct TemplateItem {
    std::string sprite;  // the pet's sprite key
    double x = 0, y = 0;
};

struct TemplateOccluder {
    std::string sprite;
    double x = 0, y = 0;
};

struct LevelTemplateData {
    std::vector<TemplateTile> tiles;
    std::vector<TemplateItem> items;
    std::vector<TemplateOccluder> occluders;
    std::string effectConfig;  // key of the found effects' settings
    std::string ring;          // sprite key of the hint ring
};

class TemplateFormats {
public:
    // The builder the level templates are made by.
    static constexpr const char* LevelBuilder = "LevelTemplate";
    // Sorting orders: the picture, the pets above it, the props over the pets.
    static constexpr int TileOrder = 0, PetOrder = 10, PropOrder = 20;
    static constexpr const char* EffectConfigType = "EffectConfig";
    static constexpr const char* RewardLabelSettingsType = "RewardLabelSettings";

    static std::string LevelTemplate(const LevelTemplateData& data);

    struct Effect {
        std::string itemType;    // "Regular", "Special", "Event"
        std::string effectType;  // "Disappear", "Fill", "SdfMaterial"
        double duration = 0.5;
        std::vector<std::string> rewardLabelVfx, generalVfx;
        std::string sound;
        double fill[4] = {1, 1, 1, 1};
    };
    static std::string EffectConfig(const std::vector<Effect>& effects);
    static std::vector<Effect> ReadEffectConfig(const std::string& text);

    static std::string RewardLabelSettings(int minItems, int maxItems,
                                           const std::vector<std::string>& ordinary,
                                           const std::vector<std::string>& hard);
};

// World coordinates written with four decimals, so the text never depends on float formatting.
double RoundWorld(double value);

}  // namespace levelgen
