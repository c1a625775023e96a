/*
 * Composes the tween id on the first request and returns the cached string from then on.
 */
#include "ui/animation/UITweenId.h"

#include <cstdint>

#include "engine/base/Guid.h"

namespace ui {

const std::string& UITweenId::Resolve(const engine::Component& owner) {
    // Once this is filled, a later SetAuthored no longer changes the id returned.
    if (internalId_.empty()) {
        if (tweenId_.empty()) {
            internalId_ = engine::Guid::NewGuid().ToString();
        } else {
            // One counter serves all owners: two objects named Cell with id fade get, say,
            // Cell_fade#1 and Cell_fade#2.
            static std::uint64_t nextInstance = 0;
            internalId_ = owner.Name() + "_" + tweenId_ + "#" + std::to_string(++nextInstance);
        }
    }
    return internalId_;
}

}  // namespace ui
