/*
 * Passes each request on to the UI input gate and the camera's drag gate and keeps no count
 * itself, so nesting relies on those two.
 */
#include "level/play/GameInteractionService.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/world/Camera.h"

namespace level {

GameInteractionService::GameInteractionService(std::shared_ptr<ui::IUIInputSystem> inputSystem)
    : inputSystem_(std::move(inputSystem)) {
    // Looked up once; a camera that becomes the main one later is not picked up.
    if (auto* camera = engine::Camera::Main()) {
        cameraBehaviour_ = camera->GetGameObject().GetComponent<CameraBehaviour>();
    }
}

void GameInteractionService::DisableInteraction() {
    inputSystem_->DisableInput();
    if (auto* camera = cameraBehaviour_.Get()) {
        camera->DisableDrag();
    }
}

void GameInteractionService::EnableInteraction() {
    inputSystem_->EnableInput();
    if (auto* camera = cameraBehaviour_.Get()) {
        camera->EnableDrag();
    }
}

}  // namespace level
