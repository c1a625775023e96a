/*
 * Fills the big level's card and runs its play command. Initialize begins a new show by raising
 * show_ and clearing started_; PlayLevel then hands the current show_ to a coroutine that outlasts
 * the tap. When the command ends, the coroutine closes the card if it is still on that same show.
 */
#include "meta/lobby/BigLevelStartPopup.h"

#include <exception>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "meta/lobby/LoadBigLevelCommand.h"

namespace meta {

void BigLevelStartPopup::Construct(std::shared_ptr<framework::ICommandExecutor> commandExecutor) {
    if (commandExecutor == nullptr) {
        throw engine::ArgumentNullException("commandExecutor");
    }
    commandExecutor_ = std::move(commandExecutor);
}

void BigLevelStartPopup::Initialize(BigLevelData data) {
    ++show_;
    started_ = false;
    levelHaveIcon_.SetValue(data.Config);
    // Without a config the texts become empty, so nothing from an earlier show remains.
    levelNameKey_.SetValue(data.Config != nullptr ? data.Config->LocalizeNameKey() : std::string());
    levelDescriptionKey_.SetValue(data.Config != nullptr ? data.Config->LocalizeDescriptionKey()
                                                         : std::string());
}

void BigLevelStartPopup::PlayLevel() {
    if (started_ || commandExecutor_ == nullptr) {
        return;
    }
    // Stays set after a failed command too; the next Initialize clears it.
    started_ = true;
    PlayLevelAsync(engine::Ref<BigLevelStartPopup>(this), commandExecutor_, show_).Forget();
}

engine::Task<> BigLevelStartPopup::PlayLevelAsync(
    engine::Ref<BigLevelStartPopup> self, std::shared_ptr<framework::ICommandExecutor> commandExecutor,
    std::uint64_t show) {
    // The exception is kept so that the card closes on failure as well, and is rethrown
    // afterwards.
    std::exception_ptr failure;
    try {
        co_await commandExecutor->ExecuteAsync<LoadBigLevelCommand>();
    } catch (...) {
        failure = std::current_exception();
    }
    BigLevelStartPopup* popup = self.Get();
    // If play began in show 1 and the card was reopened as show 2, 1 differs from 2 and the new
    // card stays open.
    if (popup != nullptr && popup->show_ == show) {
        popup->CloseSelf();
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

void BigLevelStartPopup::CloseSelf() {
    Close();
}

void BigLevelStartPopup::GatherObservableProperties() {
    AddObservableProperty("LevelHaveIcon", levelHaveIcon_);
    AddObservableProperty("LevelNameKey", levelNameKey_);
    AddObservableProperty("LevelDescriptionKey", levelDescriptionKey_);
}

void BigLevelStartPopup::GatherBindableMethods() {
    AddBindableMethod("PlayLevel", [this] { PlayLevel(); });
    AddBindableMethod("CloseSelf", [this] { CloseSelf(); });
}

}  // namespace meta
