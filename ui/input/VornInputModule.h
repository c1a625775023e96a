// The whitelist input module. With no allowed object (or a destroyed one) it is the standard
// pointer module. With one, a frame is processed only when the first raycast hit under the
// pointer is the allowed object or one of its descendants (a label or an icon inside an allowed
// button passes); otherwise, and over empty space, the whole frame is skipped: presses, releases,
// drags and moves alike. A press let through keeps every frame up to its release processed, so
// the release reaches the pressed control even off the allowed object.
#pragma once

#include <memory>
#include <vector>

#include "engine/base/TypeName.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerInputModule.h"
#include "engine/ui/RaycastResult.h"

namespace ui {

class VornInputModule : public engine::PointerInputModule {
    ENGINE_TYPE_NAME(VornInputModule)

public:
    engine::GameObject* TheOnlyClickableObject() const { return theOnlyClickableObject_.Get(); }
    void BlockAllClicksExcept(engine::GameObject* target) {
        theOnlyClickableObject_ = engine::Ref<engine::GameObject>(target);
    }
    void UnblockAll() { theOnlyClickableObject_ = nullptr; }

    void Process() override;

protected:
    void Awake() override;

private:
    // The first hit under the pointer, or null over empty space.
    engine::GameObject* GetHoverUI();
    static bool PointerHeld();

    engine::Ref<engine::GameObject> theOnlyClickableObject_;
    std::vector<engine::RaycastResult> raycastResults_;
    std::unique_ptr<engine::PointerEventData> pointer_;
    engine::Ref<engine::EventSystem> myEventSystem_;
    // A press was let through and has not been released yet.
    bool holdingAcceptedPress_ = false;
};

}  // namespace ui
