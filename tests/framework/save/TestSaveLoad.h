// A small save unit in place of the game's: saves its two records under "PlayerProgress" and
// "ProgressVariables" through the save-load manager, reports input-output errors through
// `OnSaveFailed` and the log, and lets other errors through.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/base/Log.h"
#include "framework/save/ISaveLoadManager.h"
#include "framework/save/IScriptableSaveLoad.h"

namespace framework::testing {

template <class TPlayer, class TVariables>
class TestSaveLoad : public IScriptableSaveLoad {
public:
    explicit TestSaveLoad(std::shared_ptr<ISaveLoadManager> saves) : saves_(std::move(saves)) {}

    engine::Event<std::string>& OnSaveFailed() override { return onSaveFailed_; }

    void SaveProgress() override {
        ++saveCalls;
        if (beforeSave) {
            beforeSave();
        }
        try {
            saves_->Save<TPlayer>("PlayerProgress");
            saves_->Save<TVariables>("ProgressVariables");
        } catch (const engine::IOException& error) {
            if (onSaveFailed_.HasSubscribers()) {
                onSaveFailed_.Raise(error.Message());
            }
            engine::Log::Error(error.Message());
        }
    }

    engine::Task<> LoadProgress() override {
        saves_->GetProgress<TPlayer>("PlayerProgress");
        auto variables = saves_->GetProgress<TVariables>("ProgressVariables");
        return saves_->Load<IProgressReaderT<TVariables>>(variables);
    }

    int saveCalls = 0;
    // Runs at the start of every save; a test makes a save fail here.
    std::function<void()> beforeSave;

private:
    std::shared_ptr<ISaveLoadManager> saves_;
    engine::Event<std::string> onSaveFailed_;
};

}  // namespace framework::testing
