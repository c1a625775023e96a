// Shows the phone variant of an object on a phone and in the development editor, and the other
// variant everywhere else (the desktop and web builds), each time the component is enabled.
// Either variant may be missing.
#pragma once

#include "engine/base/TypeName.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace level {

class PlatformDependedObject : public engine::Behaviour {
    ENGINE_TYPE_NAME(PlatformDependedObject)
public:
    engine::Ref<engine::GameObject> _mobileVersion;
    engine::Ref<engine::GameObject> _otherVersion;

protected:
    void OnEnable() override;
};

}  // namespace level
