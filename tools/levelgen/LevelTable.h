// The authored level table, content/levels/levels.json: one row per regular and per big level
// (key, theme, seed, size, pet count, difficulty, health, whistle settings, and for big levels the
// timers and the reward). Everything the generator decides about a level starts from its row, so a
// row is never changed once its level has shipped: a new picture is a new row.
//
// Sizes are whole hundredths of a world unit ("size": 1024 is 10.24 units), so the layout stage
// never needs floating point.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace levelgen {

struct LevelRow {
    std::string key;  // "Level_3", "BigLevel_0"
    bool big = false;
    int index = 0;  // the number in the key
    std::string theme;
    std::int32_t seed = 0;
    int size = 1024;  // hundredths of a unit, both sides
    int pixelsPerUnit = 200;
    int pets = 0;
    std::string difficulty = "Normal";  // "Easy", "Normal", "Hard"
    int health = 5;
    std::string whistle = "CalculateFromTheEnd";
    int whistleDelta = 5;
    // Big levels only.
    int startTimerInSeconds = 240;
    int restoreTimeInSeconds = 60;
    std::string reward;
    int rewardCount = 0;

    int PicturePixels() const { return size * pixelsPerUnit / 100; }
    bool IsHard() const { return difficulty == "Hard"; }
    // "0004_beach" for Level_3, "0001_big_garden" for BigLevel_0.
    std::string TemplateName() const;
};

struct LevelTable {
    std::vector<LevelRow> levels;
    std::vector<LevelRow> bigLevels;

    // Throws std::runtime_error ("Failed to read level table '<path>': <reason>") for a file that
    // is missing, malformed or names an unknown theme or difficulty.
    static LevelTable Load(const std::string& path);
    static LevelTable Parse(const std::string& json, const std::string& origin);
};

}  // namespace levelgen
