// Base of the input modules an event system runs. `Process` is called once per frame while the
// module is the event system's current one; `ActivateModule` / `DeactivateModule` when it
// becomes or stops being current.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class EventSystem;

class BaseInputModule : public Behaviour {
public:
    virtual void Process() = 0;
    virtual void ActivateModule() {}
    virtual void DeactivateModule() {}
    virtual bool IsPointerOverGameObject(int pointerId) const {
        (void)pointerId;
        return false;
    }

    EventSystem* GetEventSystem() const;
    static RaycastResult FindFirstRaycast(const std::vector<RaycastResult>& results);

protected:
    BaseInputModule() = default;
};

}  // namespace engine
