// Shows the time-running-out overlay while the level countdown runs and hides it when it stops;
// as the seconds pass, the overlay grows more opaque over the last `SecondsToFreeze` seconds.
// With the overlay switched off in the settings it does nothing at all.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/base/IDisposable.h"
#include "engine/base/TypeName.h"
#include "engine/core/Ref.h"
#include "engine/di/EntryPoints.h"
#include "engine/di/Inject.h"
#include "engine/reactive/CompositeDisposable.h"
#include "level/hud/TimeRunningOutSettings.h"
#include "level/play/ITimerService.h"
#include "level/popups/TimeRunningOutPopup.h"
#include "ui/core/IUIManager.h"

namespace level {

class TimeRunningOutTracker : public engine::IStartable, public engine::IDisposable {
public:
    ENGINE_TYPE_NAME(TimeRunningOutTracker)
    using Inject = engine::Inject<TimeRunningOutSettings, ITimerService, ui::IUIManager>;

    TimeRunningOutTracker(std::shared_ptr<TimeRunningOutSettings> settings,
                          std::shared_ptr<ITimerService> timerService,
                          std::shared_ptr<ui::IUIManager> uiManager);

    void Start() override;
    void Dispose() override;

    // The overlay while it is kept, else null.
    TimeRunningOutPopup* Popup() const { return state_->popup.Get(); }

private:
    // Shared with the show and hide still under way, which may end after the tracker is gone.
    struct State {
        engine::Ref<TimeRunningOutPopup> popup;
        // Which show or hide is the newest; an older one that ends late changes nothing.
        std::uint64_t generation = 0;
        bool disposed = false;
    };
    static engine::Task<> ShowPopup(std::shared_ptr<State> state, std::shared_ptr<ui::IUIManager> uiManager,
                                    std::uint64_t generation);
    static engine::Task<> HidePopup(std::shared_ptr<State> state, std::shared_ptr<ui::IUIManager> uiManager,
                                    std::uint64_t generation);
    void OnActiveChanged(bool active);
    void OnSecondsChanged(std::int32_t seconds);

    std::shared_ptr<TimeRunningOutSettings> settings_;
    std::shared_ptr<ITimerService> timerService_;
    std::shared_ptr<ui::IUIManager> uiManager_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
    engine::CompositeDisposable subscriptions_;
};

}  // namespace level
