// Localized strings by table and entry key for the current language. The localization service
// fills it when a language is loaded; tests fill it directly. Changing an entry or the language
// raises `Changed`, which localized texts follow.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/reactive/Event.h"

namespace engine {

class StringTable {
public:
    static void Set(const std::string& table, const std::string& key, std::string value);
    static std::optional<std::string> TryGet(const std::string& table, const std::string& key);
    static void Clear();
    static Event<>& Changed();
};

}  // namespace engine
