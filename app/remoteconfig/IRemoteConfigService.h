// Game-design values that may change without a new build: typed lookups by key, each with the
// caller's default, answered from the values fetched and activated once at start-up. Before that,
// and for keys the fetch did not deliver, every lookup answers its default.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/async/Task.h"
#include "engine/base/TypeName.h"

namespace app {

class IRemoteConfigService {
public:
    ENGINE_TYPE_NAME(IRemoteConfigService)
    virtual ~IRemoteConfigService() = default;
    virtual bool IsInitialized() const = 0;
    // Never fails to its caller.
    virtual engine::Task<> Initialize() = 0;
    virtual bool GetBool(const std::string& key, bool defaultValue) = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue) = 0;
    // The value as a 64-bit integer cut to its low 32 bits.
    virtual std::int32_t GetInt(const std::string& key, std::int32_t defaultValue) = 0;
    // The value's text read as JSON into a T; a text that is not valid JSON for T throws the
    // reader's error.
    template <class T>
    T GetJson(const std::string& key, T defaultValue) {
        std::optional<std::string> text = FindText(key);
        if (!text) {
            return defaultValue;
        }
        return nlohmann::json::parse(*text).get<T>();
    }
    // The value's text when the key was delivered.
    virtual std::optional<std::string> FindText(const std::string& key) = 0;
};

}  // namespace app
