// A level content folder written by the test: "Level_n" settings for n below the level count,
// each naming its template "LevelView_n". The templates of the levels listed as packaged live in
// real content packages ("level_n") under a package folder the asset system downloads from; the
// others ship in the folder. A package listed as corrupt is served with one byte changed, so its
// size matches the catalog and its SHA-256 does not.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/assets/ContentTypes.h"
#include "engine/assets/PackageArchive.h"
#include "engine/assets/Sha256.h"
#include "engine/base/DataPaths.h"
#include "engine/base/File.h"
#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "level/config/BigLevelConfig.h"
#include "level/config/LevelConfig.h"
#include "tutorial/contracts/ITutorialService.h"

namespace level::testing {

class TutorialFlags : public tutorial::ITutorialService {
public:
    void Initialize(std::shared_ptr<tutorial::TutorialProgressData>) override {}
    bool IsMainTutorialCompleted() const override { return completed; }
    bool IsMainTutorialStarted() const override { return !completed; }
    bool IsTutorialEnabled() const override { return enabled; }
    bool IsTutorialCompleted(std::string_view) const override { return completed; }

    bool enabled = false;
    bool completed = false;
};

struct LevelSet {
    int levels = 12;
    std::set<int> packaged;  // the others ship in the folder
    std::set<int> corrupt;
    int bigLevels = 0;
};

// Levels 0 and 1 ship; every later level is a package.
inline LevelSet PackagedFrom2(int levels, std::set<int> corrupt = {}) {
    LevelSet set;
    set.levels = levels;
    for (int n = 2; n < levels; ++n) {
        set.packaged.insert(n);
    }
    set.corrupt = std::move(corrupt);
    return set;
}

// Writes a level into the catalog entries: its settings file and its entry.
inline void AddLevelEntry(const std::string& root, nlohmann::json& entries, const std::string& key,
                          const std::string& type, int pets, const std::string& view) {
    const std::string file = "levels/" + key + ".json";
    std::filesystem::create_directories(root + "/levels");
    engine::File::WriteAllText(root + "/" + file,
                               nlohmann::json{{"PetsToFind", pets}, {"LevelTemplate", view}}.dump());
    entries.push_back({{"key", key}, {"type", type}, {"file", file}});
}

// Writes the content folder of `set` under `root` (packages under "source", cache under "cache")
// and starts the asset system over it.
inline void StartLevelContent(const std::string& root, const LevelSet& set,
                              const std::vector<nlohmann::json>& extraEntries = {}) {
    std::filesystem::create_directories(root + "/source");
    nlohmann::json entries = nlohmann::json::array();
    nlohmann::json packages = nlohmann::json::array();
    for (int n = 0; n < set.levels; ++n) {
        const std::string view = "LevelView_" + std::to_string(n);
        AddLevelEntry(root, entries, "Level_" + std::to_string(n), "LevelConfig", n, view);
        nlohmann::json entry = {{"key", view}, {"type", "Template"}, {"builder", "LevelView"}};
        if (set.packaged.count(n) != 0) {
            const std::string package = "level_" + std::to_string(n);
            const std::string inner = R"({"entries": []})";
            std::vector<std::uint8_t> archive = engine::PackageArchive::Pack(
                {{"catalog.json", std::vector<std::uint8_t>(inner.begin(), inner.end())},
                 {"level.json", {'{', '}'}}});
            packages.push_back(
                {{"name", package}, {"size", archive.size()}, {"sha256", engine::Sha256::HexOf(archive)}});
            if (set.corrupt.count(n) != 0) {
                archive[archive.size() / 2] ^= 0x5a;
            }
            engine::File::WriteAllBytes(root + "/source/" + package + ".qpak", archive);
            entry["package"] = package;
            entry["file"] = "level.json";
        }
        entries.push_back(entry);
    }
    for (int n = 0; n < set.bigLevels; ++n) {
        AddLevelEntry(root, entries, "BigLevel_" + std::to_string(n), "BigLevelConfig", 100 + n,
                      "LevelView_0");
    }
    for (const auto& extra : extraEntries) {
        entries.push_back(extra);
    }
    engine::File::WriteAllText(root + "/catalog.json",
                               nlohmann::json{{"entries", entries}, {"packages", packages}}.dump(2));
    auto settings = engine::ContentSettings::ForFolder(root);
    settings.packageSource = root + "/source";
    settings.cacheFolder = root + "/cache";
    engine::Assets::Initialize(settings);
}

// The content types and the level template builder the folder uses.
inline void RegisterLevelContentTypes() {
    LevelConfig::RegisterContentType();
    BigLevelConfig::RegisterContentType();
    engine::ContentTypes::RegisterBuilder("LevelView", [](const engine::LoadContext&) -> engine::GameObject& {
        auto& view = engine::GameObject::Create("LevelView");
        engine::GameObject::Create("Items", &view);
        return view;
    });
}

}  // namespace level::testing
