// The loading screen of the boot scene: a progress bar that follows the start-up pipeline's
// `Progress` every frame, a connection-problem indicator shown while the pipeline reports a slow
// network, and an error panel that replaces the bar when a mandatory step has failed, naming the
// step, with "Retry" (start up again as a relaunch would) and "Quit". It is handed the pipeline
// by `Bootstrapper` right after start-up has begun and goes away with the boot scene. The
// indicator and the error panel follow the pipeline only when it is the game's own pipeline.
#pragma once

#include <memory>

#include "engine/base/IDisposable.h"
#include "engine/base/TypeName.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reactive/Disposable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/commands/IApplicationInitializationPipeline.h"

namespace app {

struct InitializationFailure;

class InitializationScreen : public engine::Behaviour, public engine::IDisposable {
    ENGINE_TYPE_NAME(InitializationScreen)
public:
    InitializationScreen() = default;

    // Authored parts; each may be left unset.
    void SetProgressBar(engine::Slider* slider) { progressBar_ = slider; }
    void SetConnectionProblemIndicator(engine::GameObject* indicator) {
        connectionProblemIndicator_ = indicator;
    }
    // The panel shown instead of the bar after a mandatory step failed, its message text and its
    // two buttons.
    void SetErrorPanel(engine::GameObject* panel, engine::Text* message, engine::Button* retry,
                       engine::Button* quit);

    engine::Slider* ProgressBar() const { return progressBar_.Get(); }
    engine::GameObject* ConnectionProblemIndicator() const { return connectionProblemIndicator_.Get(); }
    engine::GameObject* ErrorPanel() const { return errorPanel_.Get(); }

    void Construct(std::shared_ptr<framework::IApplicationInitializationPipeline> initializationPipeline);
    void Dispose() override;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void OnConnectionProblem(bool problem);
    void OnFailure(const InitializationFailure& failure);

    engine::Ref<engine::Slider> progressBar_;
    engine::Ref<engine::GameObject> connectionProblemIndicator_;
    engine::Ref<engine::GameObject> errorPanel_;
    engine::Ref<engine::Text> errorMessage_;
    std::shared_ptr<framework::IApplicationInitializationPipeline> initializationPipeline_;
    engine::Disposable subscription_;
    engine::Disposable failureSubscription_;
};

}  // namespace app
