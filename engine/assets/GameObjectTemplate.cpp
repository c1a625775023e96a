/*
 * Pairs a builder with the context it reads from and runs it inside a build scope for each
 * instance, committing the finished tree or destroying whatever was built before an exception.
 */
#include "engine/assets/GameObjectTemplate.h"

#include "engine/base/Exceptions.h"
#include "engine/core/ObjectBuildScope.h"

namespace engine {

GameObjectTemplate::GameObjectTemplate(Builder builder, std::shared_ptr<const LoadContext> context)
    : builder_(std::move(builder)), context_(std::move(context)) {
    if (!builder_ || !context_) {
        throw ArgumentNullException("builder");
    }
}

std::shared_ptr<GameObjectTemplate> GameObjectTemplate::FromBuilder(std::string name, Builder builder) {
    CatalogEntry entry;
    entry.key = name;
    entry.name = name;
    entry.type = "Template";
    // The entry's file stays empty and the reader always throws, so a builder used this way must
    // not depend on content files.
    auto context = std::make_shared<LoadContext>(
        std::move(entry), [](const std::string& path) -> std::vector<std::uint8_t> {
            throw IOException("Failed to read '" + path + "': the template has no files");
        });
    auto result = std::make_shared<GameObjectTemplate>(std::move(builder), std::move(context));
    result->SetName(std::move(name));
    return result;
}

GameObject& GameObjectTemplate::Instantiate(GameObject* parent, bool worldPositionStays) const {
    ObjectBuildScope scope;
    try {
        GameObject& root = builder_(*context_);
        if (parent != nullptr) {
            // Done before Commit, so the tree already has its parent when the scope is committed.
            root.SetParent(parent, worldPositionStays);
        }
        scope.Commit();
        return root;
    } catch (...) {
        // A builder that fails halfway leaves no sleeping half-tree behind.
        for (const Ref<GameObject>& built : scope.Built()) {
            // The null check passes over objects that are already gone.
            if (GameObject* object = built.Get()) {
                Object::DestroyImmediate(object);
            }
        }
        throw;
    }
}

}  // namespace engine
