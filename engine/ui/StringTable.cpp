/*
 * Strings live in one process-wide map keyed by table and key together. Both writers raise
 * `Changed` after the map is updated, so a listener that calls `TryGet` reads the new state.
 */
#include "engine/ui/StringTable.h"

#include <utility>

namespace engine {
namespace {

std::map<std::pair<std::string, std::string>, std::string>& Entries() {
    // Built on first use, so static initialisers elsewhere can already call in.
    static std::map<std::pair<std::string, std::string>, std::string> entries;
    return entries;
}

}  // namespace

void StringTable::Set(const std::string& table, const std::string& key, std::string value) {
    Entries()[{table, key}] = std::move(value);
    Changed().Raise();
}

std::optional<std::string> StringTable::TryGet(const std::string& table, const std::string& key) {
    auto it = Entries().find({table, key});
    if (it == Entries().end()) {
        return std::nullopt;
    }
    return it->second;
}

void StringTable::Clear() {
    Entries().clear();
    Changed().Raise();
}

Event<>& StringTable::Changed() {
    static Event<> changed;
    return changed;
}

}  // namespace engine
