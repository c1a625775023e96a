// The game's executable. It opens a window when there is a display (otherwise, or with
// --headless, it draws offscreen) and starts the game from its boot scene: the loading screen
// while start-up runs, then the game scene. With --screenshot it saves the last frame as PNG.
//
//   quillory [--headless] [--seconds S] [--frames N] [--screenshot PATH] [--data-dir DIR]
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "engine/base/DataPaths.h"
#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/Player.h"
#include "engine/input/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/scene/Scenes.h"
#include "game/composition/GameContent.h"

namespace {

struct Options {
    std::optional<double> seconds;
    std::int64_t frames = -1;
    std::string dataDir;
    std::string screenshot;
    bool headless = false;
};

constexpr const char* kUsage =
    "Usage: quillory [--headless] [--seconds S] [--frames N] [--screenshot PATH] [--data-dir DIR]";
constexpr double kMaxNumber = 1e12;
constexpr double kHeadlessSeconds = 3.0;
constexpr int kWidth = 540;
constexpr int kHeight = 1200;

bool ParseNumber(std::string_view text, double& out) {
    std::string copy(text);
    char* end = nullptr;
    out = std::strtod(copy.c_str(), &end);
    // Infinite or huge values would run forever or overflow the frame count.
    return !copy.empty() && end == copy.c_str() + copy.size() && std::isfinite(out) && out <= kMaxNumber;
}

// Returns an error text, or nothing when the arguments are fine.
std::optional<std::string> Parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        auto value = [&]() -> std::optional<std::string_view> {
            if (i + 1 >= argc) {
                return std::nullopt;
            }
            return std::string_view(argv[++i]);
        };
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--seconds" || arg == "--frames" || arg == "--data-dir" || arg == "--screenshot") {
            auto v = value();
            if (!v) {
                return fmt::format("Missing value after '{}'", arg);
            }
            if (arg == "--data-dir" || arg == "--screenshot") {
                if (v->empty()) {
                    return fmt::format("The value of '{}' must not be empty", arg);
                }
                (arg == "--data-dir" ? options.dataDir : options.screenshot) = std::string(*v);
                continue;
            }
            double number = 0;
            if (!ParseNumber(*v, number) || number < 0) {
                return fmt::format("Invalid value '{}' for '{}': expected a number from 0 to 1e12", *v, arg);
            }
            if (arg == "--seconds") {
                options.seconds = number;
            } else if (number != static_cast<double>(static_cast<std::int64_t>(number))) {
                return fmt::format("Invalid value '{}' for '--frames': expected a whole number", *v);
            } else {
                options.frames = static_cast<std::int64_t>(number);
            }
        } else {
            return fmt::format("Unknown option '{}'", arg);
        }
    }
    return std::nullopt;
}

int Run(const Options& options) {
    engine::Player player;
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::OffscreenRenderer> offscreen;
    if (options.headless) {
        engine::Log::Info("Running headless");
    } else {
        window = engine::Window::Open();
        if (!window) {
            engine::Log::Info("No display: running headless");
        }
    }
    if (!window) {
        offscreen = std::make_unique<engine::OffscreenRenderer>(kWidth, kHeight);
        engine::Screen::SetResolution(kWidth, kHeight);
    }
    engine::SdlRenderer& renderer = window ? window->GetRenderer() : *offscreen;
    engine::FrameRenderer::InstallTextMeasurer();
    engine::FrameRenderer frame(renderer);
    frame.AttachToLoop();

    game::GameContent::RegisterScenes();
    engine::Scenes::LoadSceneAsync(game::GameContent::FirstScene, engine::LoadSceneMode::Single);
    engine::Log::Info(fmt::format("Data folder: {}", engine::Application::PersistentDataPath()));

    // A window runs until it is closed unless a length was asked for.
    bool bounded = options.seconds.has_value() || options.frames >= 0 || !window;
    double seconds = options.seconds.value_or(bounded && options.frames < 0 ? kHeadlessSeconds : kMaxNumber);
    engine::RunResult run = player.RunRealTime(seconds, options.frames);
    int rate = engine::Application::TargetFrameRate() > 0 ? engine::Application::TargetFrameRate() : 60;
    std::printf("Ran %lld frames in %.2f s (target %d fps)\n", static_cast<long long>(run.frames),
                run.seconds, rate);

    int status = 0;
    if (!options.screenshot.empty()) {
        renderer.RequestCapture();
        player.StepFrame();
        engine::Vector2Int size = renderer.OutputSize();
        if (engine::WritePng(options.screenshot, size.x, size.y, renderer.TakeCapture())) {
            std::printf("Saved screenshot %dx%d to %s\n", size.x, size.y, options.screenshot.c_str());
        } else {
            status = 1;
        }
    }
    player.Shutdown();
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (auto error = Parse(argc, argv, options)) {
        std::fprintf(stderr, "quillory: %s\n%s\n", error->c_str(), kUsage);
        return 2;
    }
    if (!options.dataDir.empty()) {
        engine::DataPaths::SetPersistentDataPath(options.dataDir);
    }
    try {
        return Run(options);
    } catch (const std::exception& error) {
        engine::Log::Exception(error);
        return 1;
    }
}
