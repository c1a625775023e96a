// Stands in for the tutorial service of the game scene until tutorials exist: tutorials are off
// and the main tutorial counts as completed, so start-up goes to the lobby and waits for nothing.
#pragma once

#include <memory>
#include <string_view>

#include "engine/base/TypeName.h"
#include "framework/di/ComponentInstaller.h"
#include "tutorial/contracts/ITutorialService.h"

namespace game {

class PlaceholderTutorialService : public tutorial::ITutorialService {
public:
    ENGINE_TYPE_NAME(PlaceholderTutorialService)
    void Initialize(std::shared_ptr<tutorial::TutorialProgressData> progressData) override {
        (void)progressData;
    }
    bool IsMainTutorialCompleted() const override { return true; }
    bool IsMainTutorialStarted() const override { return false; }
    bool IsTutorialEnabled() const override { return false; }
    bool IsTutorialCompleted(std::string_view id) const override {
        (void)id;
        return true;
    }
};

// Registers the stand-in in the game scene's scope.
class PlaceholderTutorialInstaller : public framework::ComponentInstaller {
    ENGINE_TYPE_NAME(PlaceholderTutorialInstaller)
public:
    void Configure(engine::ContainerBuilder& builder) override;
};

}  // namespace game
