// The id service of a scope (see ISceneObjectIdService). Registrations live until they are removed;
// the service never checks whether a registered object still exists. Misuse is logged with the
// "[IdSystem] " prefix and the offending object as context; nothing throws.
#pragma once

#include <string>
#include <vector>

#include "engine/base/TypeName.h"
#include "engine/di/Inject.h"
#include "framework/ids/ISceneObjectIdService.h"

namespace framework {

class IdComponent;

class SceneObjectIdService : public ISceneObjectIdService {
    ENGINE_TYPE_NAME(SceneObjectIdService)
public:
    using Interfaces = engine::Interfaces<ISceneObjectIdService>;

    SceneObjectIdService();

    void Register(const std::string& id, engine::GameObject& sceneObject) override;
    void Register(engine::GameObject& sceneObject) override;
    void Unregister(engine::GameObject& sceneObject) override;
    void Unregister(const std::string& id) override;
    bool TryGet(const std::string& id, engine::Ref<engine::GameObject>& sceneObject) const override;
    ObjectMap::const_iterator begin() const override { return objects_.begin(); }
    ObjectMap::const_iterator end() const override { return objects_.end(); }

private:
    static constexpr std::size_t INITIAL_CAPACITY = 128;
    static constexpr std::size_t BUFFER_CAPACITY = 16;

    // Fills componentsBuffer_ with the object's own IdComponents.
    void CollectIdComponents(const engine::GameObject& sceneObject);

    ObjectMap objects_;
    std::vector<IdComponent*> componentsBuffer_;
};

}  // namespace framework
