// The interaction gate of the game scope: the UI input gate's count and the drag gate of the main
// camera's `CameraBehaviour`, taken when the service is made. A scene without that camera
// behaviour gates UI input only.
#pragma once

#include <memory>

#include "engine/base/TypeName.h"
#include "engine/core/Ref.h"
#include "engine/di/Inject.h"
#include "level/camera/CameraBehaviour.h"
#include "level/play/IGameInteractionService.h"
#include "ui/input/IUIInputSystem.h"

namespace level {

class GameInteractionService : public IGameInteractionService {
public:
    ENGINE_TYPE_NAME(GameInteractionService)
    using Inject = engine::Inject<ui::IUIInputSystem>;
    using Interfaces = engine::Interfaces<IGameInteractionService>;

    explicit GameInteractionService(std::shared_ptr<ui::IUIInputSystem> inputSystem);

    void DisableInteraction() override;
    void EnableInteraction() override;

    CameraBehaviour* Camera() const { return cameraBehaviour_.Get(); }

private:
    std::shared_ptr<ui::IUIInputSystem> inputSystem_;
    engine::Ref<CameraBehaviour> cameraBehaviour_;
};

}  // namespace level
