/*
 * Turns the JSON form of a material into a new material object: `Read` looks the shader up by
 * name, then sets the listed floats, colours and keywords on a material made over it. The shader
 * table is built once, on the first lookup, and its shaders are shared, while each described
 * material is an object of its own. JSON errors and bad values leave `Read` as a FormatException
 * with a common prefix.
 */
#include "level/effects/EffectMaterials.h"

#include <map>

#include "engine/base/Exceptions.h"
#include "level/effects/SdfShaders.h"

namespace level {

engine::Color EffectMaterials::ReadColor(const nlohmann::json& json) {
    if (!json.is_array() || json.size() < 3 || json.size() > 4) {
        throw engine::FormatException("a colour is an array of 3 or 4 numbers");
    }
    // Three numbers get alpha 1: [1, 0.84, 0.2] reads as (1, 0.84, 0.2, 1). An element such as a
    // string throws the JSON library's own exception here, which `Read` converts.
    return {json[0].get<float>(), json[1].get<float>(), json[2].get<float>(),
            json.size() == 4 ? json[3].get<float>() : 1.0f};
}

std::shared_ptr<const engine::Shader> EffectMaterials::FindShader(const std::string& name) {
    static const std::map<std::string, std::shared_ptr<const engine::Shader>> shaders = {
        {GeneratorShader, SdfShaders::CreateGenerator()},
        {GlowShader, SdfShaders::CreateGlow()},
    };
    auto it = shaders.find(name);
    return it == shaders.end() ? nullptr : it->second;
}

std::shared_ptr<const engine::Material> EffectMaterials::Read(const nlohmann::json& json) {
    if (json.is_null()) {
        return nullptr;
    }
    try {
        // `contains` has to come before `json["shader"]`: indexing a const JSON object with a
        // missing key is undefined behaviour in this library.
        if (!json.is_object() || !json.contains("shader") || !json["shader"].is_string()) {
            throw engine::FormatException("a material is an object with a \"shader\" name");
        }
        const std::string name = json["shader"].get<std::string>();
        auto shader = FindShader(name);
        if (shader == nullptr) {
            throw engine::FormatException("no shader is named '" + name + "'");
        }
        auto material = std::make_shared<engine::Material>(shader);
        if (auto floats = json.find("floats"); floats != json.end()) {
            for (const auto& [key, value] : floats->items()) {
                material->SetFloat(key, value.get<float>());
            }
        }
        if (auto colors = json.find("colors"); colors != json.end()) {
            for (const auto& [key, value] : colors->items()) {
                material->SetColor(key, ReadColor(value));
            }
        }
        if (auto keywords = json.find("keywords"); keywords != json.end()) {
            for (const auto& keyword : *keywords) {
                material->EnableKeyword(keyword.get<std::string>());
            }
        }
        return material;
    } catch (const nlohmann::json::exception& error) {
        // A throw from one handler is not caught by the handler beside it, so the prefix is added
        // once.
        throw engine::FormatException(std::string("Failed to read material: ") + error.what());
    } catch (const engine::FormatException& error) {
        throw engine::FormatException(std::string("Failed to read material: ") + error.what());
    }
}

}  // namespace level
