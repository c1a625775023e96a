// One hit of a raycast at a screen point: the object hit, the raycaster that found it and the
// keys the event system sorts by (see EventSystem::RaycastAll).
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

class BaseRaycaster;

struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<BaseRaycaster> module;
    float distance = 0.0f;  // along the ray; 0 for overlay UI
    int index = 0;          // position in the raycaster's own list
    int depth = 0;          // UI draw order within the root canvas; higher is on top
    int sortingLayer = 0;
    int sortingOrder = 0;
    Vector3 worldPosition;
    Vector2 screenPosition;

    bool IsValid() const { return gameObject.IsAlive(); }
};

}  // namespace engine
