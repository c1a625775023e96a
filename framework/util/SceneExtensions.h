// Scene-wide searches. Main thread only, like the scene graph itself.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace framework {

class SceneExtensions {
public:
    // The first T in the scene: each root in the scene's order, then its descendants depth first,
    // active objects only.
    template <class T>
    static bool TryFindObjectOfType(const engine::Scene& scene, T*& result) {
        result = nullptr;
        for (const engine::GameObject* root : scene.RootObjects()) {
            if ((result = root->GetComponentInChildren<T>(false)) != nullptr) {
                return true;
            }
        }
        return false;
    }
};

}  // namespace framework
