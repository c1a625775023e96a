/*
 * Builds the lookup from event keys to clips and play settings out of JSON text. Load and
 * LoadContent differ in where the text comes from and in the base folder they give to Parse, which
 * checks the entries one by one and adds them to a new table. The first bad entry throws, so a
 * caller gets a complete table or none.
 */
#include "engine/audio/AudioEventTable.h"

#include <cmath>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/assets/AssetTypes.h"
#include "engine/assets/Assets.h"
#include "engine/base/Exceptions.h"
#include "engine/base/File.h"

namespace engine {
namespace {

std::string JoinPath(const std::string& folder, const std::string& path) {
    // A path with a leading slash is kept as it is; otherwise audio and lobby.ogg give
    // audio/lobby.ogg.
    if (folder.empty() || (!path.empty() && path.front() == '/')) {
        return path;
    }
    return folder.back() == '/' ? folder + path : folder + "/" + path;
}

}  // namespace

AudioEventTable AudioEventTable::Parse(std::string_view json, const std::string& name,
                                       const std::string& baseFolder) {
    auto fail = [&name](std::string_view reason) -> FormatException {
        return FormatException(fmt::format("Failed to read audio events '{}': {}", name, reason));
    };
    // With exceptions switched off, bad JSON comes back as a discarded value, and the error thrown
    // for it can name the table.
    nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
    if (root.is_discarded()) {
        throw fail("not valid JSON");
    }
    if (!root.is_object() || !root.contains("events") || !root["events"].is_array()) {
        throw fail("no \"events\" list");
    }
    AudioEventTable table;
    std::size_t index = 0;
    for (const auto& entry : root["events"]) {
        // The helpers below capture this text by reference, so once the key is known their errors
        // name the event instead of its position.
        std::string where = fmt::format("entry {}", index++);
        if (!entry.is_object()) {
            throw fail(where + " is not an object");
        }
        auto text = [&](const char* field) -> std::string {
            auto it = entry.find(field);
            if (it == entry.end() || !it->is_string() || it->get<std::string>().empty()) {
                throw fail(fmt::format("{} has no \"{}\" text", where, field));
            }
            return it->get<std::string>();
        };
        auto number = [&](const char* field) -> std::optional<float> {
            auto it = entry.find(field);
            if (it == entry.end()) {
                return std::nullopt;
            }
            if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < 0) {
                throw fail(fmt::format("{} has a bad \"{}\"", where, field));
            }
            return it->get<float>();
        };
        AudioEventDefinition definition;
        definition.Key = text("key");
        where = fmt::format("event '{}'", definition.Key);
        definition.Clip = JoinPath(baseFolder, text("clip"));
        // Too loud is capped, not refused: 1.5 becomes 1. A negative volume has already thrown in
        // number.
        definition.Volume = std::min(number("volume").value_or(1.0f), 1.0f);
        definition.FadeOutSeconds = number("fadeOut");
        if (entry.contains("group")) {
            definition.Group = text("group");
        }
        if (auto loop = entry.find("loop"); loop != entry.end()) {
            if (!loop->is_boolean()) {
                throw fail(where + " has a bad \"loop\"");
            }
            definition.Loop = loop->get<bool>();
        }
        // Checked here because Add would silently replace the earlier entry.
        if (table.Find(definition.Key) != nullptr) {
            throw fail(where + " appears twice");
        }
        table.Add(std::move(definition));
    }
    return table;
}

AudioEventTable AudioEventTable::Load(const std::string& path) {
    std::string folder;
    if (auto slash = path.find_last_of('/'); slash != std::string::npos) {
        folder = path.substr(0, slash);
    }
    return Parse(File::ReadAllText(path), path, folder);
}

AudioEventTable AudioEventTable::LoadContent(const std::string& key) {
    auto handle = Assets::LoadAssetAsync<BinaryAsset>(key);
    // Guards the handle without holding an object: a shared_ptr made with a deleter runs it even
    // for null, so the asset is released whether the code below returns or throws. Parse has
    // finished with the bytes by then.
    std::shared_ptr<ContentObject> hold(nullptr, [&handle](ContentObject*) { Assets::Release(handle); });
    std::shared_ptr<BinaryAsset> asset = handle.WaitForCompletion();
    if (!asset) {
        throw FormatException(fmt::format("Failed to read audio events '{}': not a binary asset", key));
    }
    return Parse(std::string_view(reinterpret_cast<const char*>(asset->bytes.data()), asset->bytes.size()),
                 key);
}

void AudioEventTable::Add(AudioEventDefinition definition) {
    // Copied first, because the definition is moved in the same call, its own key included.
    std::string key = definition.Key;
    events_.insert_or_assign(std::move(key), std::move(definition));
}

// Adding other keys leaves the returned pointer valid, since unordered_map does not move its
// elements. It must not outlive the table.
const AudioEventDefinition* AudioEventTable::Find(const std::string& key) const {
    auto it = events_.find(key);
    return it == events_.end() ? nullptr : &it->second;
}

}  // namespace engine
