// The registry that turns catalog entries into objects: a loader per asset type name and a builder
// per template builder name. The engine registers its own kinds ("Sprite", "Texture", "AudioClip",
// "Font", "Binary", "Template"); the game registers its data assets with RegisterData and its
// templates with RegisterBuilder before it loads them.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/assets/ContentObject.h"
#include "engine/assets/GameObjectTemplate.h"
#include "engine/assets/LoadContext.h"

namespace engine {

class ContentTypes {
public:
    using Loader = std::function<std::shared_ptr<ContentObject>(const LoadContext& context)>;

    // A later registration under the same name replaces the earlier one.
    static void Register(std::string typeName, Loader loader);
    // A JSON data asset read into T with its from_json; members missing from the file keep T's
    // declared defaults when from_json is written that way (NLOHMANN_DEFINE_TYPE_*_WITH_DEFAULT).
    // The object has its name before its fields are read, and its OnAfterLoad runs after.
    template <class T>
    static void RegisterData(std::string typeName) {
        static_assert(std::is_base_of_v<ContentObject, T>, "data assets derive from ContentObject");
        Register(std::move(typeName), [](const LoadContext& context) -> std::shared_ptr<ContentObject> {
            auto object = std::make_shared<T>();
            object->SetName(context.Entry().name);
            const nlohmann::json json = context.ReadJson();
            if (!json.is_object()) {
                throw FormatException("Failed to read '" + context.Entry().file +
                                      "': a data asset is a JSON object");
            }
            try {
                json.get_to(*object);
            } catch (const nlohmann::json::exception& error) {
                throw FormatException("Failed to read '" + context.Entry().file + "': " + error.what());
            }
            object->OnAfterLoad();
            return object;
        });
    }
    static const Loader* FindLoader(std::string_view typeName);

    static void RegisterBuilder(std::string builderName, GameObjectTemplate::Builder builder);
    static const GameObjectTemplate::Builder* FindBuilder(std::string_view builderName);

    // Puts the engine's own kinds in place where nothing is registered under their names; called
    // by Assets::Initialize.
    static void RegisterEngineTypes();
    // Forgets the textures shared between sprites; called by Assets::Shutdown.
    static void ClearCaches();
};

}  // namespace engine
