/*
 * Shows the start-up pipeline's state on the loading canvas. Progress is polled in `Update`, while
 * connection trouble and a failed step arrive through two subscriptions made in `Construct`. Parts
 * are held as references and looked up at each use, so an unset part is skipped. `Dispose` ends
 * both subscriptions and runs before a new pipeline is taken and when the component is destroyed.
 */
#include "app/shell/InitializationScreen.h"

#include <optional>
#include <utility>

#include <fmt/format.h>

#include "app/shell/Bootstrapper.h"
#include "app/startup/QuilloryInitializationPipeline.h"
#include "engine/core/Application.h"

namespace app {

void InitializationScreen::SetErrorPanel(engine::GameObject* panel, engine::Text* message,
                                         engine::Button* retry, engine::Button* quit) {
    errorPanel_ = panel;
    errorMessage_ = message;
    if (retry != nullptr) {
        // The listeners capture nothing, so they do not depend on this screen. Each call adds them
        // again, so a given button should be passed in once.
        retry->OnClick().AddListener([] { Bootstrapper::Relaunch(); });
    }
    if (quit != nullptr) {
        quit->OnClick().AddListener([] { engine::Application::Quit(); });
    }
}

void InitializationScreen::Construct(
    std::shared_ptr<framework::IApplicationInitializationPipeline> initializationPipeline) {
    // Drops the subscriptions to an earlier pipeline, so that only the new one drives the
    // indicator and the panel.
    Dispose();
    initializationPipeline_ = std::move(initializationPipeline);
    auto* pipeline = dynamic_cast<QuilloryInitializationPipeline*>(initializationPipeline_.get());
    if (pipeline == nullptr) {
        return;
    }
    if (connectionProblemIndicator_) {
        // Delivers the current value at once, so the indicator starts hidden.
        subscription_ = pipeline->ConnectionProblems().Subscribe(
            [this](const bool& problem) { OnConnectionProblem(problem); });
    }
    if (errorPanel_) {
        failureSubscription_ =
            pipeline->FailedStep().Subscribe([this](const std::optional<InitializationFailure>& failure) {
                // An empty value means that no step has failed, and the panel stays hidden.
                if (failure) {
                    OnFailure(*failure);
                }
            });
    }
}

void InitializationScreen::Update() {
    if (initializationPipeline_) {
        if (auto* bar = progressBar_.Get()) {
            bar->SetNormalizedValue(initializationPipeline_->Progress());
        }
    }
}

void InitializationScreen::OnConnectionProblem(bool problem) {
    if (auto* indicator = connectionProblemIndicator_.Get()) {
        indicator->SetActive(problem);
    }
}

// Swaps the bar and the indicator for the error panel, filling in the text before the panel shows.
// A failure of the step "GameScene" reads: Start-up failed at the step "GameScene", then the
// failure's message on the next line.
void InitializationScreen::OnFailure(const InitializationFailure& failure) {
    if (auto* bar = progressBar_.Get()) {
        bar->GetGameObject().SetActive(false);
    }
    if (auto* indicator = connectionProblemIndicator_.Get()) {
        indicator->SetActive(false);
    }
    if (auto* message = errorMessage_.Get()) {
        message->SetText(
            fmt::format("Start-up failed at the step \"{}\":\n{}", failure.StepName, failure.Message));
    }
    if (auto* panel = errorPanel_.Get()) {
        panel->SetActive(true);
    }
}

// Ends the subscriptions but keeps the pipeline pointer, so `Update` can still feed the bar.
void InitializationScreen::Dispose() {
    subscription_.Dispose();
    failureSubscription_.Dispose();
}

void InitializationScreen::OnDestroy() {
    // Both callbacks capture `this`, so they must be gone before the component is.
    Dispose();
}

}  // namespace app
