/*
 * Turns two optional objects on and off as opposites by platform, again on each enable; an unset
 * or destroyed one is skipped.
 */
#include "level/screen/PlatformDependedObject.h"

#include "engine/core/Application.h"

namespace level {

void PlatformDependedObject::OnEnable() {
    bool mobile = engine::Application::IsMobilePlatform() || engine::Application::IsEditor();
    if (engine::GameObject* phone = _mobileVersion.Get()) {
        phone->SetActive(mobile);
    }
    if (engine::GameObject* other = _otherVersion.Get()) {
        other->SetActive(!mobile);
    }
}

}  // namespace level
