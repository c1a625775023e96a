// The big levels' feature switch, a settings asset of the game scene ("BigLevelSettings"). Off, the
// lobby shows no big-level button and nothing is startable.
//
// JSON: {"IsEnabled": true}.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/assets/ContentObject.h"
#include "engine/base/TypeName.h"

namespace meta {

class BigLevelSettings : public engine::ContentObject {
    ENGINE_TYPE_NAME(BigLevelSettings)
public:
    static constexpr const char* CONTENT_TYPE = "BigLevelSettings";

    bool IsEnabled = false;

    // Lets the asset system read assets of the type "BigLevelSettings".
    static void RegisterContentType();
};

void from_json(const nlohmann::json& json, BigLevelSettings& settings);

}  // namespace meta
