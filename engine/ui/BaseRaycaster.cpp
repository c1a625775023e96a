/*
 * Keeps the shared list of raycasters, adding each once on enable and dropping it on disable or
 * destruction.
 */
#include "engine/ui/BaseRaycaster.h"

#include <algorithm>

namespace engine {
namespace {

std::vector<BaseRaycaster*>& Registered() {
    static std::vector<BaseRaycaster*> raycasters;
    return raycasters;
}

}  // namespace

BaseRaycaster::~BaseRaycaster() {
    std::erase(Registered(), this);
}

void BaseRaycaster::OnEnable() {
    if (std::find(Registered().begin(), Registered().end(), this) == Registered().end()) {
        Registered().push_back(this);
    }
}

void BaseRaycaster::OnDisable() {
    std::erase(Registered(), this);
}

// Returns the live list: enabling or disabling a raycaster while looping over it can invalidate
// the loop's iterators.
const std::vector<BaseRaycaster*>& BaseRaycaster::AllRaycasters() {
    return Registered();
}

}  // namespace engine
