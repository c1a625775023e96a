/*
 * Reads `targetFps` in `Start`, so the service does not pass on a later change to the settings.
 */
#include "app/shell/FpsService.h"

#include <utility>

#include "engine/core/Application.h"

namespace app {

FpsService::FpsService(std::shared_ptr<FpsSettings> settings) : settings_(std::move(settings)) {}

void FpsService::Start() {
    engine::Application::SetTargetFrameRate(settings_->targetFps);
}

}  // namespace app
