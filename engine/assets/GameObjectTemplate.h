// An object template: the code that builds one object tree (components, field values, references
// inside the tree). Instantiating it builds the tree inside an ObjectBuildScope, so every component
// gets OnAfterLoad before anything wakes, then the active objects wake (Awake, OnEnable).
// Templates come from the catalog (type "Template", built by the registered builder named in the
// entry) or are made directly from a builder function.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/assets/ContentObject.h"
#include "engine/assets/LoadContext.h"
#include "engine/core/GameObject.h"

namespace engine {

class GameObjectTemplate : public ContentObject {
public:
    // Creates and returns the root of a new tree (at the scene root; the instantiation moves it).
    using Builder = std::function<GameObject&(const LoadContext& context)>;

    GameObjectTemplate(Builder builder, std::shared_ptr<const LoadContext> context);
    static std::shared_ptr<GameObjectTemplate> FromBuilder(std::string name, Builder builder);

    // Builds a new instance under `parent` (none: a root of the active scene). The template's
    // placement is kept as local values under the parent unless `worldPositionStays`.
    GameObject& Instantiate(GameObject* parent = nullptr, bool worldPositionStays = false) const;

    const LoadContext& Context() const { return *context_; }

private:
    Builder builder_;
    std::shared_ptr<const LoadContext> context_;
};

}  // namespace engine
