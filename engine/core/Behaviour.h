// A component with its own enabled flag. A disabled behaviour on an active object is still awake
// and is still found by component queries; it only stops getting OnEnable'd hooks (Start, Update,
// LateUpdate, application messages) until it is enabled again.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class Behaviour : public Component {
public:
    bool Enabled() const { return EnabledSelf(); }
    void SetEnabled(bool enabled) { SetEnabledSelf(enabled); }

protected:
    Behaviour() = default;
};

}  // namespace engine
