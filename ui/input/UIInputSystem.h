// The gate over the event system of the loaded scenes. The event system is switched off on the
// first open request (0 -> 1) and on again by every EnableInput that leaves the count at 0, so an
// unpaired EnableInput switches it on too; the count never drops below 0. Blocking swaps the
// event system's input module for a VornInputModule once (the old module is destroyed at once)
// and keeps it for the rest of the run; unblocking only clears the allowed object.
//
// The event system acted on is the cached one while it exists, else the current one, else any in
// the loaded scenes (inactive ones included). Operating without one throws
// InvalidOperationException: the scene set-up is missing it.
#pragma once

#include "engine/base/TypeName.h"
#include "engine/core/Ref.h"
#include "engine/di/Inject.h"
#include "engine/ui/EventSystem.h"
#include "ui/input/IUIInputSystem.h"

namespace ui {

class VornInputModule;

class UIInputSystem final : public IUIInputSystem {
    ENGINE_TYPE_NAME(UIInputSystem)

public:
    using Interfaces = engine::Interfaces<IUIInputSystem>;

    engine::GameObject* TheOnlyClickableObject() override;
    void DisableInput() override;
    void EnableInput() override;
    void BlockAllClicksExcept(engine::GameObject* target) override;
    void UnblockAllClicks() override;

    int DisableInputRequestCount() const { return disableInputRequestCounter_; }

private:
    // The cached event system, else the current one, else any; null when there is none.
    engine::EventSystem* FindEventSystem();
    engine::EventSystem& TargetEventSystem();
    VornInputModule* FindModule();

    engine::Ref<engine::EventSystem> cachedEventSystem_;
    int disableInputRequestCounter_ = 0;
};

}  // namespace ui
