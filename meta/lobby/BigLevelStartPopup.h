// The big level's card in the lobby: its picture, name and description, a play button that runs
// `LoadBigLevelCommand` and closes the card when the command has finished, and a close button.
// One start per show: taps on play while the command runs or the card closes are ignored.
//
// Keys: "LevelHaveIcon", "LevelNameKey", "LevelDescriptionKey" (observables); "PlayLevel",
// "CloseSelf" (methods).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "engine/di/Inject.h"
#include "engine/reactive/ReactiveProperty.h"
#include "framework/commands/ICommandExecutor.h"
#include "framework/di/IInjectableComponent.h"
#include "meta/lobby/BigLevelData.h"
#include "ui/binding/BindingValues.h"
#include "ui/core/UIPopup.h"

namespace meta {

class BigLevelStartPopup : public ui::UIPopupT<BigLevelData>, public framework::IInjectableComponent {
    ENGINE_TYPE_NAME(BigLevelStartPopup)
public:
    ENGINE_INJECT_CONSTRUCT(framework::ICommandExecutor)
    void Construct(std::shared_ptr<framework::ICommandExecutor> commandExecutor);

    void Initialize(BigLevelData data) override;
    void PlayLevel();
    void CloseSelf();

    const engine::ReactiveProperty<ui::HaveIconValue>& LevelHaveIcon() const { return levelHaveIcon_; }
    const engine::ReactiveProperty<std::string>& LevelNameKey() const { return levelNameKey_; }
    const engine::ReactiveProperty<std::string>& LevelDescriptionKey() const { return levelDescriptionKey_; }

protected:
    void GatherObservableProperties() override;
    void GatherBindableMethods() override;

private:
    static engine::Task<> PlayLevelAsync(engine::Ref<BigLevelStartPopup> self,
                                         std::shared_ptr<framework::ICommandExecutor> commandExecutor,
                                         std::uint64_t show);

    std::shared_ptr<framework::ICommandExecutor> commandExecutor_;
    engine::ReactiveProperty<ui::HaveIconValue> levelHaveIcon_;
    engine::ReactiveProperty<std::string> levelNameKey_;
    engine::ReactiveProperty<std::string> levelDescriptionKey_;
    std::uint64_t show_ = 0;
    bool started_ = false;
};

}  // namespace meta
