// The game's CPU shaders by name and the material descriptions of its effect assets. A material
// in an asset's JSON is an object naming a registered shader with optional property values:
//   { "shader": "Quillory/SdfGlow", "floats": {"_Strength": 1}, "colors": {"_Glow": [1, 1, 1, 1]},
//     "keywords": ["FIRSTPASS"] }
// null (or an absent field) is no material. An unknown shader fails the asset's load.
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/render/Material.h"

namespace level {

class EffectMaterials {
public:
    static constexpr const char* GeneratorShader = "Quillory/SdfGenerator";
    static constexpr const char* GlowShader = "Quillory/SdfGlow";

    // The shader under the name, registering the game's own on first use; null when unknown.
    static std::shared_ptr<const engine::Shader> FindShader(const std::string& name);
    // [r, g, b] or [r, g, b, a]; throws FormatException for anything else.
    static engine::Color ReadColor(const nlohmann::json& json);
    // Throws FormatException for a malformed description or an unknown shader.
    static std::shared_ptr<const engine::Material> Read(const nlohmann::json& json);
};

}  // namespace level
