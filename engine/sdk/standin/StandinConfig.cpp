/*
 * Hands out sections of one JSON object held in a function-local cache. Section fills the cache on
 * first use, Override swaps in another object and Reload empties it, so a file edited during a run
 * goes unnoticed until Reload.
 */
#include "engine/sdk/standin/StandinConfig.h"

#include <exception>
#include <optional>

#include <fmt/format.h>

#include "engine/base/DataPaths.h"
#include "engine/base/File.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

std::optional<nlohmann::json>& Cached() {
    static std::optional<nlohmann::json> config;
    return config;
}

nlohmann::json ReadFile() {
    const std::string path = StandinConfig::FilePath();
    if (!File::Exists(path)) {
        return nlohmann::json::object();
    }
    try {
        nlohmann::json config = nlohmann::json::parse(File::ReadAllText(path));
        // Valid JSON such as [1, 2] parses without error, so it is thrown into the same handler as
        // a syntax error.
        if (!config.is_object()) {
            throw std::runtime_error("the top level is not an object");
        }
        return config;
    } catch (const std::exception& error) {
        Log::Error(fmt::format("Failed to read stand-in config '{}': {}", path, error.what()));
        return nlohmann::json::object();
    }
}

}  // namespace

std::string StandinConfig::FilePath() {
    return DataPaths::PersistentDataPath() + "/standins/config.json";
}

nlohmann::json StandinConfig::Section(std::string_view sdk) {
    auto& config = Cached();
    if (!config) {
        config = ReadFile();
    }
    auto found = config->find(std::string(sdk));
    // A section holding a number or a text counts as absent, so callers receive an object either
    // way.
    if (found == config->end() || !found->is_object()) {
        return nlohmann::json::object();
    }
    return *found;
}

void StandinConfig::Override(nlohmann::json config) {
    Cached() = config.is_object() ? std::move(config) : nlohmann::json::object();
}

void StandinConfig::Reload() {
    Cached().reset();
}

}  // namespace engine
