#include "engine/base/PlayerPrefs.h"

#include <fmt/format.h>

#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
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

// Collects the values of a preferences file as it is parsed, so everything before a damaged
// spot is kept; a value of the wrong kind loses its own key only. `damaged` tells that something
// was dropped.
class PrefsReader {
public:
    using Json = nlohmann::json;
    explicit PrefsReader(std::map<std::string, Value, std::less<>>& values) : values_(values) {}

    bool damaged = false;
    std::string reason;

    bool null() { return Scalar(std::nullopt); }
    bool boolean(bool) { return Scalar(std::nullopt); }
    bool number_integer(Json::number_integer_t n) { return Integer(n); }
    bool number_unsigned(Json::number_unsigned_t n) {
        return n <= static_cast<Json::number_unsigned_t>(std::numeric_limits<int>::max())
                   ? Integer(static_cast<std::int64_t>(n))
                   : Scalar(std::nullopt);
    }
    bool number_float(Json::number_float_t x, const Json::string_t&) {
        return Scalar(kind_ == 1 ? std::optional<Value>(static_cast<float>(x)) : std::nullopt);
    }
    bool string(Json::string_t& text) {
        return Scalar(kind_ == 2 ? std::optional<Value>(text) : std::nullopt);
    }
    bool binary(Json::binary_t&) { return Scalar(std::nullopt); }
    bool start_object(std::size_t) { return Open(); }
    bool start_array(std::size_t) {
        if (depth_ <= 1) {
            Drop("not a JSON object");
        }
        return Open();
    }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool key(Json::string_t& name) {
        if (depth_ == 1) {
            kind_ = -1;
            for (int i = 0; i < 3; ++i) {
                if (name == kKinds[i]) {
                    kind_ = i;
                }
            }
        } else if (depth_ == 2) {
            key_ = name;
        }
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) {
        Drop(error.what());
        return false;
    }

private:
    bool Open() {
        if (depth_ == 2 && kind_ >= 0) {
            Drop(fmt::format("the value of '{}' is not a {}", key_, kKinds[kind_]));
        } else if (depth_ == 1 && kind_ < 0) {
            // A section this build does not know: skipped, not damage.
        }
        ++depth_;
        return true;
    }
    bool Close() {
        --depth_;
        return true;
    }
    bool Integer(std::int64_t n) {
        if (kind_ == 0 && n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max()) {
            return Scalar(static_cast<int>(n));
        }
        if (kind_ == 1) {
            return Scalar(static_cast<float>(n));
        }
        return Scalar(std::nullopt);
    }
    // A value at `depth_`: stored when it is an entry of a known section and of its kind.
    bool Scalar(std::optional<Value> value) {
        if (depth_ == 0) {
            Drop("not a JSON object");
        } else if (depth_ == 1 && kind_ >= 0) {
            Drop(fmt::format("the section '{}' is not an object", kKinds[kind_]));
        } else if (depth_ == 2 && kind_ >= 0) {
            if (value) {
                values_[key_] = std::move(*value);
            } else {
                Drop(fmt::format("the value of '{}' is not a {}", key_, kKinds[kind_]));
            }
        }
        return true;
    }
    void Drop(std::string why) {
        if (!damaged) {
            reason = std::move(why);
        }
        damaged = true;
    }

    std::map<std::string, Value, std::less<>>& values_;
    int depth_ = 0;
    int kind_ = -1;
    std::string key_;
};

void LoadFrom(const std::string& path) {
    store.values.clear();
    if (!File::Exists(path)) {
        return;
    }
    std::string text;
    try {
        text = File::ReadAllText(path);
    } catch (const IOException& error) {
        // Unreadable preferences are not worth stopping the game for: start from defaults.
        Log::Warning(error.Message());
        return;
    }
    PrefsReader reader(store.values);
    nlohmann::json::sax_parse(text, &reader);
    if (!reader.damaged) {
        return;
    }
    // What could be read is kept; the file as it was goes aside before a save replaces it.
    std::string kept;
    try {
        kept = fmt::format("; kept a copy as '{}'", File::KeepDamagedCopy(path));
    } catch (const IOException& error) {
        kept = fmt::format("; no copy could be kept: {}", error.Message());
    }
    Log::Warning(fmt::format("Failed to read '{}': {}{}", path, reader.reason, kept));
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
    if (!store.path) {
        return true;  // never used this run: nothing to write
    }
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
