// Loads a level into the game scope's services, in this order: release the current level view,
// initialize the level model, the player health and the camera (with the level's size), set the
// boosters' infinity, initialize the event whistle, instantiate the level view, and let the
// whistle check itself against the loaded line. The view's components are injected when it is
// instantiated, so its item views pair with the items of the freshly initialized model.
#pragma once

#include <memory>

#include "engine/base/TypeName.h"
#include "engine/di/Inject.h"
#include "level/camera/ICameraModel.h"
#include "level/content/ILevelViewFactory.h"
#include "level/loading/ILevelManager.h"
#include "level/model/ILevelModel.h"
#include "level/play/IPlayerHealth.h"
#include "meta/boosters/IBoostersService.h"
#include "meta/levelboosters/EventWhistleBoosterHandler.h"

namespace level {

class LevelManager : public ILevelManager {
public:
    ENGINE_TYPE_NAME(LevelManager)
    using Inject = engine::Inject<ILevelViewFactory, ILevelModel, IPlayerHealth, ICameraModel,
                                  meta::IBoostersService, meta::EventWhistleBoosterHandler>;
    using Interfaces = engine::Interfaces<ILevelManager>;

    LevelManager(std::shared_ptr<ILevelViewFactory> viewFactory, std::shared_ptr<ILevelModel> levelModel,
                 std::shared_ptr<IPlayerHealth> playerHealth, std::shared_ptr<ICameraModel> cameraModel,
                 std::shared_ptr<meta::IBoostersService> boostersService,
                 std::shared_ptr<meta::EventWhistleBoosterHandler> eventWhistle);

    engine::Task<> LoadLevel(std::shared_ptr<const LevelConfig> config,
                             std::shared_ptr<app::LevelData> progress) override;

private:
    struct Services {
        std::shared_ptr<ILevelViewFactory> viewFactory;
        std::shared_ptr<ILevelModel> levelModel;
        std::shared_ptr<IPlayerHealth> playerHealth;
        std::shared_ptr<ICameraModel> cameraModel;
        std::shared_ptr<meta::IBoostersService> boostersService;
        std::shared_ptr<meta::EventWhistleBoosterHandler> eventWhistle;
    };
    // Runs on its own copy of the services, so a load still under way never reaches a freed
    // manager.
    static engine::Task<> Load(Services services, std::shared_ptr<const LevelConfig> config,
                               std::shared_ptr<app::LevelData> progress);

    Services services_;
};

}  // namespace level
