// Scene objects by string id, for code that must find a particular object (a button, a spot in a
// view) without holding a reference to it: the tutorials look up what a step points at. Ids are
// compared exactly. The service keeps handles, so an object destroyed while registered answers as
// a dead handle rather than a dangling one.
#pragma once

#include <string>
#include <unordered_map>

#include "engine/base/TypeName.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace framework {

class ISceneObjectIdService {
    ENGINE_TYPE_NAME(ISceneObjectIdService)
public:
    using ObjectMap = std::unordered_map<std::string, engine::Ref<engine::GameObject>>;

    virtual ~ISceneObjectIdService() = default;

    // The first registration of an id wins; a second one is logged and ignored.
    virtual void Register(const std::string& id, engine::GameObject& sceneObject) = 0;
    // Under the id of each IdComponent on the object itself (not its children).
    virtual void Register(engine::GameObject& sceneObject) = 0;
    virtual void Unregister(engine::GameObject& sceneObject) = 0;
    // Whichever object holds the id; nothing happens when it is absent.
    virtual void Unregister(const std::string& id) = 0;
    // True with the registered handle (which may be dead) when the id is registered.
    virtual bool TryGet(const std::string& id, engine::Ref<engine::GameObject>& sceneObject) const = 0;

    // Every registered (id, object) pair. Do not register or unregister while walking them.
    virtual ObjectMap::const_iterator begin() const = 0;
    virtual ObjectMap::const_iterator end() const = 0;
};

}  // namespace framework
