// Saves all progress through the game's save unit once started: every interval of scaled game
// time (the first one interval after the start, none while the time scale is 0) and when the
// application pauses, loses focus or quits, at most once per frame. It lives on its own "AutoSave"
// object, kept across scene loads. An error in a timed save is logged and the timer goes on.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/async/Task.h"
#include "engine/base/IDisposable.h"
#include "engine/core/Behaviour.h"
#include "engine/di/Inject.h"
#include "framework/di/IInjectableComponent.h"
#include "framework/save/AutoSaveOptions.h"
#include "framework/save/IScriptableSaveLoad.h"

namespace framework {

class AutoSaver : public engine::Behaviour, public engine::IDisposable, public IInjectableComponent {
public:
    ENGINE_TYPE_NAME(AutoSaver)
    static constexpr double DEFAULT_SAVE_INTERVAL = 60.0;
    using Interfaces = engine::Interfaces<engine::IDisposable>;

    ENGINE_INJECT_CONSTRUCT(AutoSaveOptions, IScriptableSaveLoad)
    // Either may be null. Starts the periodic save when the options say `autoStart`.
    void Construct(std::shared_ptr<AutoSaveOptions> autoSaveOptions,
                   std::shared_ptr<IScriptableSaveLoad> saveLoad);

    // Starts the timer and the pause, focus and quit saves; ignored while the timer runs.
    void StartAutoSave();
    bool IsStarted() const { return isStarted_; }

    // Destroys the "AutoSave" object; nothing is saved after this.
    void Dispose() override;

protected:
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;

private:
    static engine::Task<> RunTimer(AutoSaver* self, double interval, engine::CancellationToken token);
    void Save();

    std::optional<std::int64_t> lastSaveFrame_;
    bool isStarted_ = false;
    bool timerRunning_ = false;
    bool disposed_ = false;
    std::shared_ptr<AutoSaveOptions> autoSaveOptions_;
    std::shared_ptr<IScriptableSaveLoad> saveLoad_;
};

}  // namespace framework
