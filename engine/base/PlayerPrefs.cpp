#include "engine/base/PlayerPrefs.h"

#include <fmt/format.h>

#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <variant>

#include "engine/base/DataPaths.h"
#include "engine/base/Exceptions.h"
#include "engine/base/File.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

using Value = std::variant<int, float, std::string>;

// The file: {"int": {key: n}, "float": {key: x}, "string": {key: text}}.
constexpr const char* kFileName = "prefs.json";
constexpr const char* kKinds[] = {"int", "float", "string"};

struct Store {
    std::optional<std::string> path;  // set once loaded
    std::map<std::string, Value, std::less<>> values;
    bool dirty = false;
};

Store store;

void LoadFrom(const std::string& path) {
    store.values.clear();
    if (!File::Exists(path)) {
        return;
    }
    try {
        auto document = nlohmann::json::parse(File::ReadAllText(path));
        if (!document.is_object()) {
            throw std::runtime_error("not a JSON object");
        }
        for (const char* kind : kKinds) {
            auto section = document.find(kind);
            if (section == document.end() || !section->is_object()) {
                continue;
            }
            for (const auto& [key, value] : section->items()) {
                if (kind == kKinds[0] && value.is_number_integer()) {
                    auto n = value.get<std::int64_t>();
                    if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max()) {
                        store.values[key] = static_cast<int>(n);
                    }
                } else if (kind == kKinds[1] && value.is_number()) {
                    store.values[key] = value.get<float>();
                } else if (kind == kKinds[2] && value.is_string()) {
                    store.values[key] = value.get<std::string>();
                }
            }
        }
    } catch (const std::exception& error) {
        // Unreadable preferences are not worth stopping the game for: start from defaults.
        Log::Warning(fmt::format("Failed to read '{}': {}", path, error.what()));
        store.values.clear();
    }
}

// The file's path, or empty (after logging why) when the data folder cannot be had.
std::string FilePath() {
    try {
        return DataPaths::PersistentDataPath() + "/" + kFileName;
    } catch (const IOException& error) {
        Log::Error(error.Message());
        return {};
    }
}

Store& Loaded() {
    if (!store.path) {
        // Without a data folder the game still runs on defaults; Save reports the problem.
        std::string path = FilePath();
        if (!path.empty()) {
            LoadFrom(path);
        }
        store.path = path;
        store.dirty = false;
    }
    return store;
}

template <typename T>
T Get(std::string_view key, T defaultValue) {
    auto& values = Loaded().values;
    auto it = values.find(key);
    if (it == values.end()) {
        return defaultValue;
    }
    const T* value = std::get_if<T>(&it->second);
    return value != nullptr ? *value : defaultValue;
}

void Set(std::string_view key, Value value) {
    Store& s = Loaded();
    auto it = s.values.find(key);
    if (it == s.values.end()) {
        s.values.emplace(std::string(key), std::move(value));
    } else {
        it->second = std::move(value);
    }
    s.dirty = true;
}

}  // namespace

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    return Get<int>(key, defaultValue);
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return Get<float>(key, defaultValue);
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Get<std::string>(key, std::string(defaultValue));
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    Set(key, value);
}
void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Set(key, value);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

bool PlayerPrefs::HasKey(std::string_view key) {
    auto& values = Loaded().values;
    return values.find(key) != values.end();
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    Store& s = Loaded();
    if (auto it = s.values.find(key); it != s.values.end()) {
        s.values.erase(it);
        s.dirty = true;
    }
}

void PlayerPrefs::DeleteAll() {
    Store& s = Loaded();
    s.values.clear();
    s.dirty = true;
}

bool PlayerPrefs::Save() {
    Store& s = Loaded();
    if (!s.dirty) {
        return true;
    }
    nlohmann::json document = nlohmann::json::object();
    for (const char* kind : kKinds) {
        document[kind] = nlohmann::json::object();
    }
    for (const auto& entry : s.values) {
        // Named members rather than a structured binding: lambdas may not capture bindings on
        // every compiler the project builds with.
        const auto& key = entry.first;
        const auto& value = entry.second;
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                const char* kind = std::is_same_v<T, int>     ? kKinds[0]
                                   : std::is_same_v<T, float> ? kKinds[1]
                                                              : kKinds[2];
                document[kind][key] = v;
            },
            value);
    }
    if (s.path->empty()) {
        s.path = FilePath();
        if (s.path->empty()) {
            return false;
        }
    }
    try {
        // Invalid UTF-8 in a key or text is written with U+FFFD rather than failing the save.
        File::ReplaceAtomically(*s.path,
                                document.dump(1, '\t', false, nlohmann::json::error_handler_t::replace));
    } catch (const IOException& error) {
        Log::Error(error.Message());
        return false;
    }
    s.dirty = false;
    return true;
}

void PlayerPrefs::ReloadForTests() {
    store = Store{};
}

}  // namespace engine
