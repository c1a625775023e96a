/*
 * Saves progress from a detached timer coroutine and from the application's pause, focus and quit
 * events, all through Save. Construct supplies the options and the save unit and may start the
 * timer itself. StartAutoSave also sets isStarted_, without which the application events save
 * nothing. Dispose clears that flag and destroys the object.
 */
#include "framework/save/AutoSaver.h"

#include "engine/async/FrameWaits.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace framework {

void AutoSaver::Construct(std::shared_ptr<AutoSaveOptions> autoSaveOptions,
                          std::shared_ptr<IScriptableSaveLoad> saveLoad) {
    autoSaveOptions_ = std::move(autoSaveOptions);
    saveLoad_ = std::move(saveLoad);
    if (autoSaveOptions_ && autoSaveOptions_->autoStart) {
        StartAutoSave();
    }
}

void AutoSaver::StartAutoSave() {
    if (disposed_ || IsDestroyed() || timerRunning_) {
        return;
    }
    isStarted_ = true;
    // Read once per start, so a later change of the option does not alter a running timer.
    double interval = autoSaveOptions_ ? autoSaveOptions_->saveIntervalSeconds : DEFAULT_SAVE_INTERVAL;
    timerRunning_ = true;
    RunTimer(this, interval, DestroyCancellationToken()).Forget();
}

engine::Task<> AutoSaver::RunTimer(AutoSaver* self, double interval, engine::CancellationToken token) {
    while (true) {
        try {
            co_await engine::Delay(interval, engine::DelayType::Scaled, token);
        } catch (const engine::OperationCanceledException&) {
            co_return;
        }
        // The component still exists here: destruction cancels the wait before it frees it.
        if (token.IsCancellationRequested()) {
            co_return;
        }
        try {
            self->Save();
        } catch (const std::exception& error) {
            engine::Log::Exception(error);
        }
    }
}

void AutoSaver::Save() {
    if (disposed_) {
        return;
    }
    std::int64_t frame = engine::Time::FrameCount();
    // Pause and focus loss can arrive in the same frame; the second call then finds the frame
    // number stored and returns. The number is stored before the save, so a save that throws is
    // not tried again in that frame.
    if (lastSaveFrame_ == frame) {
        return;
    }
    lastSaveFrame_ = frame;
    if (saveLoad_) {
        saveLoad_->SaveProgress();
    }
    if (autoSaveOptions_ && autoSaveOptions_->enableLog) {
        engine::Log::Info("AutoSave");
    }
}

void AutoSaver::OnApplicationPause(bool paused) {
    if (isStarted_ && paused) {
        Save();
    }
}

void AutoSaver::OnApplicationFocus(bool focused) {
    if (isStarted_ && !focused) {
        Save();
    }
}

void AutoSaver::OnApplicationQuit() {
    if (isStarted_) {
        Save();
    }
}

void AutoSaver::Dispose() {
    if (disposed_) {
        return;
    }
    // Set before the destruction, so an event that arrives while the object goes down no longer
    // saves.
    disposed_ = true;
    isStarted_ = false;
    if (!IsDestroyed()) {
        engine::Object::Destroy(GetGameObject());
    }
}

}  // namespace framework
