// The input gate: switches UI pointer input off and on by counted requests, and narrows it to
// one object. The two are independent: blocking does not touch the count, the count does not
// touch the block. Callers pair their calls (one EnableInput per DisableInput, UnblockAllClicks
// after BlockAllClicksExcept); one that must restore an earlier whitelist reads
// `TheOnlyClickableObject` first and blocks again with it later.
#pragma once

#include "engine/core/GameObject.h"

namespace ui {

class IUIInputSystem {
public:
    virtual ~IUIInputSystem() = default;

    // The allowed object, or null when nothing is allowed or no whitelist module runs.
    virtual engine::GameObject* TheOnlyClickableObject() = 0;
    virtual void DisableInput() = 0;
    virtual void EnableInput() = 0;
    // Null installs the whitelist module and lets everything pass.
    virtual void BlockAllClicksExcept(engine::GameObject* target) = 0;
    virtual void UnblockAllClicks() = 0;
};

}  // namespace ui
