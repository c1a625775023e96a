/*
 * Passes one level's config and progress to the level services in turn, as a coroutine with a
 * single wait, for the view. The steps before that wait run without a break, so the services are
 * all set for the new level when view creation begins.
 */
#include "level/loading/LevelManager.h"

#include <utility>

namespace level {

LevelManager::LevelManager(std::shared_ptr<ILevelViewFactory> viewFactory,
                           std::shared_ptr<ILevelModel> levelModel,
                           std::shared_ptr<IPlayerHealth> playerHealth,
                           std::shared_ptr<ICameraModel> cameraModel,
                           std::shared_ptr<meta::IBoostersService> boostersService,
                           std::shared_ptr<meta::EventWhistleBoosterHandler> eventWhistle)
    : services_{std::move(viewFactory), std::move(levelModel),      std::move(playerHealth),
                std::move(cameraModel), std::move(boostersService), std::move(eventWhistle)} {}

engine::Task<> LevelManager::LoadLevel(std::shared_ptr<const LevelConfig> config,
                                       std::shared_ptr<app::LevelData> progress) {
    return Load(services_, std::move(config), std::move(progress));
}

engine::Task<> LevelManager::Load(Services services, std::shared_ptr<const LevelConfig> config,
                                  std::shared_ptr<app::LevelData> progress) {
    services.viewFactory->ReleaseCurrentLevelView();
    // The model and the health get the same `progress` object, so both work on one line.
    services.levelModel->Initialize(progress, config);
    services.playerHealth->Initialize(progress, *config);
    services.cameraModel->InitializeCamera({config->HorizontalSize, config->VerticalSize});
    services.boostersService->SetBoostersInfinity(config->infinityBoosters);
    services.eventWhistle->Initialize(config->PetsToActivateWhistle());
    // If creation fails, the error leaves through the task: the whistle's last step is skipped,
    // while the services above stay initialized for the new level.
    co_await services.viewFactory->CreateLevelViewAsync(config->LevelTemplateId());
    // `progress` is a by-value parameter of the coroutine, which keeps the line alive across the
    // wait.
    services.eventWhistle->SetWhistleInActive(*progress);
}

}  // namespace level
