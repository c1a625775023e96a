/*
 * Lays out the loading canvas in code and wires it to the boot component. `Build` makes the screen
 * component first, then creates each visible part under the canvas and hands the screen a pointer
 * to the ones it must drive. The `Bootstrapper` comes last and receives the finished screen.
 * `Register` ties `Build` to the scene's key, so each load of that key lays everything out anew.
 */
#include "app/shell/BootScene.h"

#include "app/shell/Bootstrapper.h"
#include "app/shell/InitializationScreen.h"
#include "app/shell/SceneLoader.h"
#include "app/shell/UiBuilder.h"
#include "engine/scene/Scenes.h"

namespace app {

namespace {

constexpr engine::Color kBackground{0.11f, 0.16f, 0.24f, 1.0f};
constexpr engine::Color kBarBackground{0.05f, 0.07f, 0.11f, 1.0f};
constexpr engine::Color kBarFill{0.95f, 0.62f, 0.2f, 1.0f};
constexpr engine::Color kPanel{0.98f, 0.95f, 0.88f, 1.0f};
constexpr engine::Color kPanelText{0.2f, 0.18f, 0.15f, 1.0f};
constexpr engine::Color kRetry{0.25f, 0.6f, 0.35f, 1.0f};
constexpr engine::Color kQuit{0.45f, 0.45f, 0.5f, 1.0f};

}  // namespace

void BootScene::Build(engine::Scene& scene,
                      std::shared_ptr<const engine::GameObjectTemplate> applicationScope) {
    UiBuilder::CameraAndEventSystem("Boot Camera", scene);

    auto& canvas = UiBuilder::RootCanvas("Loading Canvas", scene, CanvasSortingOrder);
    auto& root = canvas.GetGameObject();
    auto& screen = root.AddComponent<InitializationScreen>();
    UiBuilder::FullImage("Background", root, kBackground);
    UiBuilder::Label(UiBuilder::Element("Title", root, {0.5f, 0.62f}, {960, 240}), "Quillory", 150,
                     engine::Color::White());
    screen.SetProgressBar(
        &UiBuilder::Bar("Progress Bar", root, {0.5f, 0.3f}, {800, 56}, kBarBackground, kBarFill));

    auto& indicator = UiBuilder::Element("Connection Indicator", root, {0.5f, 0.25f}, {960, 90});
    UiBuilder::Label(indicator, "Slow connection…", 46, {0.85f, 0.88f, 0.95f, 1.0f});
    // Starts hidden; `InitializationScreen::OnConnectionProblem` switches it on and off.
    indicator.SetActive(false);
    screen.SetConnectionProblemIndicator(&indicator);

    auto& panel = UiBuilder::Element("Error Panel", root, {0.5f, 0.4f}, {940, 720});
    panel.AddComponent<engine::Image>().SetColor(kPanel);
    auto& message =
        UiBuilder::Label(UiBuilder::Element("Message", panel, {0.5f, 0.62f}, {860, 380}), "", 44, kPanelText);
    // The two button offsets lie 400 apart (-200 and 200) and each button is 360 wide, which
    // leaves a gap of 40 between them.
    auto& retry =
        UiBuilder::MakeButton(panel, "Retry Button", "Retry", {0.5f, 0}, {360, 130}, {-200, 130}, kRetry);
    auto& quit =
        UiBuilder::MakeButton(panel, "Quit Button", "Quit", {0.5f, 0}, {360, 130}, {200, 130}, kQuit);
    panel.SetActive(false);
    screen.SetErrorPanel(&panel, &message, &retry, &quit);

    // Both setters have to run before `Bootstrapper::Start`, which throws when it has no template.
    auto& bootstrapper = engine::GameObject::Create("Bootstrapper", scene).AddComponent<Bootstrapper>();
    bootstrapper.SetApplicationScope(std::move(applicationScope));
    bootstrapper.SetInitializationScreen(&screen);
}

void BootScene::Register(std::shared_ptr<const engine::GameObjectTemplate> applicationScope) {
    // The lambda keeps its own share of the template and passes `Build` a copy, so the move inside
    // `Build` leaves the captured one intact for the next load, as after a relaunch.
    engine::Scenes::Register(SceneLoader::BOOTSTRAP_SCENE,
                             [applicationScope](engine::Scene& scene) { Build(scene, applicationScope); });
}

}  // namespace app
