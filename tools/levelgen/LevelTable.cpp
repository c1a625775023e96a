/*
 * Turns the level table's JSON text into checked rows, stopping at the first bad one. Load makes
 * sure the file exists and hands its text to Parse, which runs ReadRow over the levels and then
 * the big levels. A row that came through here has a known theme, a known difficulty and a size
 * that gives whole pixels, and later stages can rely on that.
 */
#include "tools/levelgen/LevelTable.h"

#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/base/File.h"
#include "tools/levelgen/Themes.h"

namespace levelgen {
namespace {

// Takes one to four decimal digits after the prefix and nothing else, so the number stays below
// 10000 and cannot overflow. "Level_12" gives 1, then 1 * 10 + 2 = 12; "Level_" and "Level_12a"
// throw.
int IndexOfKey(const std::string& key, const std::string& prefix) {
    if (key.rfind(prefix, 0) != 0 || key.size() == prefix.size() || key.size() > prefix.size() + 4) {
        throw std::runtime_error(fmt::format("key '{}' is not {}<number>", key, prefix));
    }
    int index = 0;
    for (std::size_t i = prefix.size(); i < key.size(); ++i) {
        if (key[i] < '0' || key[i] > '9') {
            throw std::runtime_error(fmt::format("key '{}' is not {}<number>", key, prefix));
        }
        index = index * 10 + (key[i] - '0');
    }
    return index;
}

LevelRow ReadRow(const nlohmann::json& json, bool big) {
    LevelRow row;
    row.big = big;
    row.key = json.at("key").get<std::string>();
    row.index = IndexOfKey(row.key, big ? "BigLevel_" : "Level_");
    row.theme = json.at("theme").get<std::string>();
    if (FindTheme(row.theme) == nullptr) {
        throw std::runtime_error(fmt::format("level '{}' names the unknown theme '{}'", row.key, row.theme));
    }
    row.seed = json.at("seed").get<std::int32_t>();
    row.size = json.at("size").get<int>();
    row.pixelsPerUnit = json.at("pixelsPerUnit").get<int>();
    row.pets = json.at("pets").get<int>();
    row.difficulty = json.at("difficulty").get<std::string>();
    if (row.difficulty != "Easy" && row.difficulty != "Normal" && row.difficulty != "Hard") {
        throw std::runtime_error(
            fmt::format("level '{}' has the unknown difficulty '{}'", row.key, row.difficulty));
    }
    row.health = json.at("health").get<int>();
    row.whistle = json.at("whistle").get<std::string>();
    row.whistleDelta = json.at("whistleDelta").get<int>();
    // Required for big levels; for a regular level these are not read and keep LevelRow's
    // defaults.
    if (big) {
        row.startTimerInSeconds = json.at("startTimerInSeconds").get<int>();
        row.restoreTimeInSeconds = json.at("restoreTimeInSeconds").get<int>();
        row.reward = json.at("reward").get<std::string>();
        row.rewardCount = json.at("rewardCount").get<int>();
    }
    // The size and scale ranges are tested before the product, which therefore stays at or below
    // 4096 * 400. The remainder test keeps PicturePixels exact: 1024 at 200 pixels per unit is
    // 2048 pixels, while 1024 at 130 gives 133120, not a multiple of 100, and is refused.
    if (row.size < 200 || row.size > 4096 || row.pixelsPerUnit < 50 || row.pixelsPerUnit > 400 ||
        row.size * row.pixelsPerUnit % 100 != 0 || row.pets < 1 || row.pets > 64) {
        throw std::runtime_error(
            fmt::format("level '{}' has a size, scale or pet count out of range", row.key));
    }
    return row;
}

}  // namespace

std::string LevelRow::TemplateName() const {
    return big ? fmt::format("{:04}_big_{}", index + 1, theme) : fmt::format("{:04}_{}", index + 1, theme);
}

LevelTable LevelTable::Parse(const std::string& text, const std::string& origin) {
    // JSON errors such as a missing key or a wrong type leave through the same message as
    // ReadRow's own, with the origin in front.
    try {
        auto json = nlohmann::json::parse(text);
        LevelTable table;
        for (const auto& row : json.at("levels")) {
            table.levels.push_back(ReadRow(row, false));
        }
        for (const auto& row : json.at("bigLevels")) {
            table.bigLevels.push_back(ReadRow(row, true));
        }
        return table;
    } catch (const std::exception& error) {
        throw std::runtime_error(fmt::format("Failed to read level table '{}': {}", origin, error.what()));
    }
}

LevelTable LevelTable::Load(const std::string& path) {
    if (!engine::File::Exists(path)) {
        throw std::runtime_error(fmt::format("Failed to read level table '{}': no such file", path));
    }
    return Parse(engine::File::ReadAllText(path), path);
}

}  // namespace levelgen
