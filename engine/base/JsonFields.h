// Reading authored JSON into objects that already hold their defaults: a field the text lacks
// keeps the value it has.
#pragma once

#include <nlohmann/json.hpp>

namespace engine {

template <class T>
void ReadField(const nlohmann::json& json, const char* name, T& field) {
    if (auto found = json.find(name); found != json.end()) {
        found->get_to(field);
    }
}

}  // namespace engine
