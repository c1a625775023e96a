// A scene: a named, ordered set of root objects that it owns. Scenes are made by `Scene::Create`
// and listed by `SceneManager`; unloading one destroys its objects. A scene created without
// activation holds its objects asleep (inactive in the hierarchy, no Awake or OnEnable) until
// `Activate`, which is how a scene is loaded ahead of being shown.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/ObjectList.h"

namespace engine {

class GameObject;

class Scene final : public Object {
public:
    // Creates an empty loaded scene, last in the load order.
    static Scene& Create(std::string name, bool activate = true);
    ~Scene() override;

    const std::string& Name() const { return name_; }
    bool IsLoaded() const { return loaded_; }
    bool IsActivated() const { return activated_; }
    // Wakes the scene's active objects (Awake, OnEnable) if it was created without activation.
    void Activate();
    bool IsDontDestroyOnLoad() const { return dontDestroyOnLoad_; }

    std::size_t RootCount() const { return roots_.Size(); }
    // A copy of the root list in order, safe to walk while the hierarchy changes.
    std::vector<GameObject*> RootObjects() const;

private:
    friend class GameObject;
    friend class SceneManager;

    Scene(std::string name, bool activated, bool dontDestroyOnLoad);

    std::string name_;
    bool loaded_ = true;
    bool activated_ = true;
    bool dontDestroyOnLoad_ = false;
    ObjectList roots_;
};

}  // namespace engine
