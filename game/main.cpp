// The game's executable. It opens a window when there is a display (otherwise, or with
// --headless, it draws offscreen) and starts the game from its boot scene: the loading screen
// while start-up runs, then the game scene. With --screenshot it saves the last frame as PNG. One
// game runs per data folder; SIGINT, SIGTERM and SIGHUP end a run as closing the window does.
//
// --consent answers the consent question for this run in the player's place. --debug-options
// gives testers the debug panel (F12) and the --debug commands, run in order once the start-up's
// mandatory load is done: --debug NAME runs an operation, --debug NAME=VALUE sets a property. A
// testers' build (QUILLORY_DEBUG_OPTIONS) has them without the flag; otherwise --debug is refused.
// --autoplay N lets the bot play the next N levels from the lobby on fixed 1/60 s frames
// (headless, drawing only the frame it saves), and needs an explicit --data-dir so that it never
// advances a player's own save.
//
//   quillory [--headless] [--seconds S] [--frames N] [--screenshot PATH] [--data-dir DIR]
//            [--consent accept|decline] [--debug-options] [--debug COMMAND]... [--autoplay N] [--help]
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "app/debug/DebugOptionsInstaller.h"
#include "engine/assets/Assets.h"
#include "engine/assets/ContentSettings.h"
#include "engine/base/DataFolderLock.h"
#include "engine/base/DataPaths.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Player.h"
#include "engine/input/Screen.h"
#include "engine/platform/QuitSignals.h"
#include "engine/platform/Window.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/scene/Scenes.h"
#include "engine/sdk/consent/ConsentSdk.h"
#include "engine/sdk/crash/CrashReporterSdk.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/composition/GameContent.h"

namespace {

struct Options {
    std::optional<double> seconds;
    std::int64_t frames = -1;
    std::string dataDir;
    std::string screenshot;
    bool headless = false;
    bool help = false;
    std::optional<bool> consent;
    bool debugOptions = QUILLORY_DEBUG_OPTIONS != 0;
    std::vector<std::string> debugCommands;
    std::int64_t autoplay = 0;
};

constexpr const char* kUsage =
    "Usage: quillory [--headless] [--seconds S] [--frames N] [--screenshot PATH] [--data-dir DIR] "
    "[--consent accept|decline] [--debug-options] [--debug COMMAND]... [--autoplay N]";
constexpr const char* kOptions =
    "Options:\n"
    "  --headless         no window, even when a display is available\n"
    "  --seconds S        stop after S seconds (default 3 when headless)\n"
    "  --frames N         stop after N frames\n"
    "  --screenshot PATH  render the last frame offscreen and save it as PNG\n"
    "  --data-dir DIR     keep saves and preferences in DIR (also QUILLORY_DATA_DIR)\n"
    "  --consent ANSWER   accept or decline the consent question for this run\n"
    "  --debug-options    the testers' debug panel (F12) and --debug commands\n"
    "  --debug COMMAND    after start-up: NAME runs a debug operation, NAME=VALUE sets one\n"
    "  --autoplay N       let the bot play the next N levels (needs --data-dir)\n"
    "  --help             show this text\n";
constexpr double kMaxNumber = 1e12;
constexpr double kHeadlessSeconds = 3.0;
constexpr int kWidth = 540;
constexpr int kHeight = 1200;

// Plain decimal digits with an optional fraction ("12", "2.5"); no sign, exponent or hex, so a
// typo is refused instead of read as something else.
bool ParseNumber(std::string_view text, double& out) {
    std::size_t point = text.find('.');
    std::string_view whole = text.substr(0, point);
    std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    auto digits = [](std::string_view part) {
        return !part.empty() &&
               std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (!digits(whole) || (point != std::string_view::npos && !digits(fraction))) {
        return false;
    }
    out = std::strtod(std::string(text).c_str(), nullptr);
    // Huge values would run forever or overflow the frame count.
    return out <= kMaxNumber;
}

// The reason a screenshot could not be written to `path`, or nothing when it can.
std::optional<std::string> ScreenshotProblem(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::path target(path);
    if (fs::is_directory(target, error)) {
        return std::string("it is a folder");
    }
    fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    if (!fs::is_directory(folder, error)) {
        return fmt::format("the folder '{}' does not exist", folder.string());
    }
    const std::string& probe = fs::exists(target, error) ? path : folder.string();
    if (::access(probe.c_str(), W_OK) != 0) {
        return std::string(std::strerror(errno));
    }
    return std::nullopt;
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
        } else if (arg == "--debug-options") {
            options.debugOptions = true;
        } else if (arg == "--debug") {
            auto v = value();
            if (!v || v->empty()) {
                return std::string("Missing value after '--debug'");
            }
            options.debugCommands.emplace_back(*v);
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--consent") {
            auto v = value();
            if (!v || (*v != "accept" && *v != "decline")) {
                return fmt::format("Invalid value '{}' for '--consent': expected accept or decline",
                                   v.value_or(""));
            }
            options.consent = *v == "accept";
        } else if (arg == "--seconds" || arg == "--frames" || arg == "--data-dir" || arg == "--screenshot" ||
                   arg == "--autoplay") {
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
            if (!ParseNumber(*v, number)) {
                return fmt::format(
                    "Invalid value '{}' for '{}': expected a decimal number from 0 to 1000000000000", *v,
                    arg);
            }
            if (arg == "--seconds") {
                options.seconds = number;
            } else if (number != static_cast<double>(static_cast<std::int64_t>(number))) {
                return fmt::format("Invalid value '{}' for '{}': expected a whole number", *v, arg);
            } else {
                (arg == "--frames" ? options.frames : options.autoplay) = static_cast<std::int64_t>(number);
            }
        } else {
            return fmt::format("Unknown option '{}'", arg);
        }
    }
    if (auto refused = app::DebugLaunch{options.debugOptions, options.debugCommands}.Check()) {
        return refused;
    }
    if (options.autoplay > 0 && options.dataDir.empty()) {
        return std::string(
            "Failed to start the autoplay: it needs an explicit '--data-dir', so that it never "
            "plays on a player's own save");
    }
    if (!options.screenshot.empty()) {
        if (auto problem = ScreenshotProblem(options.screenshot)) {
            return fmt::format("Failed to use screenshot path '{}': {}", options.screenshot, *problem);
        }
    }
    if (!options.dataDir.empty()) {
        // Made absolute once, so the folder stays the same whatever later changes the working folder.
        std::error_code error;
        std::filesystem::path absolute = std::filesystem::absolute(options.dataDir, error);
        if (error) {
            return fmt::format("Failed to use data folder '{}': {}", options.dataDir, error.message());
        }
        options.dataDir = absolute.lexically_normal().string();
    }
    return std::nullopt;
}

// Everything one run uses. It lives on the heap because in a web page the frame loop goes on after
// main has returned.
struct Game {
    engine::Player player;
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::OffscreenRenderer> offscreen;
    std::unique_ptr<engine::FrameRenderer> frame;
    bool drawsEveryFrame = false;
    std::unique_ptr<game::AutoPlayer> bot;
    std::string screenshot;
};

std::unique_ptr<Game> running;
int exitStatus = 0;

// Ends the run: the screenshot, if one was asked for, then the shutdown.
void Finish(engine::RunResult run) {
    Game& game = *running;
    int rate = engine::Application::TargetFrameRate() > 0 ? engine::Application::TargetFrameRate() : 60;
    std::printf("Ran %lld frames in %.2f s (target %d fps)\n", static_cast<long long>(run.frames),
                run.seconds, rate);
    engine::SdlRenderer& renderer = game.window ? game.window->GetRenderer() : *game.offscreen;
    if (!game.screenshot.empty()) {
        if (!game.drawsEveryFrame) {
            game.frame->AttachToLoop();
        }
        renderer.RequestCapture();
        game.player.StepFrame();
        engine::Vector2Int size = renderer.OutputSize();
        if (engine::WritePng(game.screenshot, size.x, size.y, renderer.TakeCapture())) {
            std::printf("Saved screenshot %dx%d to %s\n", size.x, size.y, game.screenshot.c_str());
        } else {
            exitStatus = 1;
        }
    }
    game.bot.reset();
    game.player.Shutdown();
    // Loaded assets that link other assets let go of them while the asset system still exists.
    engine::Assets::Shutdown();
    running.reset();
}

// The bot's run: fixed 1/60 s frames as fast as they go, until it has played its levels, failed,
// spent its frame budget or the run was asked to stop.
void RunAutoplay(int levels) {
    Game& game = *running;
    const float w = static_cast<float>(engine::Screen::Width());
    const float h = static_cast<float>(engine::Screen::Height());
    // The screen less the HUD's top bar and its bottom bar with the booster buttons.
    game.bot = std::make_unique<game::AutoPlayer>(
        levels, game::LevelBot::UsableArea{10.0f, h * 0.14f, w - 10.0f, h * 0.86f});
    const auto start = std::chrono::steady_clock::now();
    // Each level and its button, and the button once more after the last level.
    const std::int64_t budget = static_cast<std::int64_t>(levels) *
                                    (game::AutoPlayer::FramesPerLevel + game::AutoPlayer::FramesToButton) +
                                game::AutoPlayer::FramesToButton;
    std::int64_t frames = 0;
    while (!game.bot->Done() && frames < budget && !engine::Application::IsQuitRequested()) {
        game.player.StepFrame();
        ++frames;
    }
    if (game.bot->Failed()) {
        std::fprintf(stderr, "quillory: autoplay failed: %s\n", game.bot->Failure().c_str());
        exitStatus = 1;
    } else if (!game.bot->Done()) {
        std::fprintf(stderr, "quillory: autoplay stopped after %lld frames before its levels were played\n",
                     static_cast<long long>(frames));
        exitStatus = 1;
    }
    std::printf("%s\n", game.bot->Summary().c_str());
    if (!game.bot->Failed() && game.bot->Done()) {
        const engine::Rect button = game.bot->ButtonRect();
        std::printf("Next-level button at %.0f %.0f, %.0f x %.0f px from the bottom left\n", button.x,
                    button.y, button.width, button.height);
    }
    Finish({frames, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count()});
}

void Start(const Options& options) {
    running = std::make_unique<Game>();
    Game& game = *running;
    game.screenshot = options.screenshot;
    if (options.headless) {
        engine::Log::Info("Running headless");
    } else {
        game.window = engine::Window::Open();
        if (!game.window) {
            engine::Log::Info("No display: running headless");
        }
    }
    if (!game.window) {
        game.offscreen = std::make_unique<engine::OffscreenRenderer>(kWidth, kHeight);
        engine::Screen::SetResolution(kWidth, kHeight);
    }
    engine::QuitSignals::Install();
    engine::SdlRenderer& renderer = game.window ? game.window->GetRenderer() : *game.offscreen;
    engine::FrameRenderer::InstallTextMeasurer();
    game.frame = std::make_unique<engine::FrameRenderer>(renderer);
    // The bot's headless run draws only the frame it saves.
    game.drawsEveryFrame = options.autoplay == 0 || game.window != nullptr;
    if (game.drawsEveryFrame) {
        game.frame->AttachToLoop();
    }

    engine::CrashReporterSdk::SetFatalHandlers(engine::PlatformFatalHandlers());
    engine::ConsentSdk::SetInteractive(game.window != nullptr);
    engine::ConsentSdk::SetCommandLineAnswer(options.consent);
    game::GameContent::RegisterContentTypes();
    engine::Assets::Initialize(engine::ContentSettings::ForFolder(QUILLORY_CONTENT_DIR));
    game::GameContent::RegisterScenes(app::DebugLaunch{options.debugOptions, options.debugCommands});
    engine::Scenes::LoadSceneAsync(game::GameContent::FirstScene, engine::LoadSceneMode::Single);
    engine::Log::Info(fmt::format("Data folder: {}", engine::Application::PersistentDataPath()));

    if (options.autoplay > 0) {
        RunAutoplay(static_cast<int>(std::min<std::int64_t>(options.autoplay, 100000)));
        return;
    }
    // A window runs until it is closed unless a length was asked for.
    bool bounded = options.seconds.has_value() || options.frames >= 0 || !game.window;
    double seconds = options.seconds.value_or(bounded && options.frames < 0 ? kHeadlessSeconds : kMaxNumber);
    engine::FrameLoop::Run(game.player, seconds, options.frames, [](engine::RunResult run) {
        try {
            Finish(run);
        } catch (const std::exception& error) {
            engine::Log::Exception(error);
            running.reset();
            exitStatus = 1;
        }
    });
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (auto error = Parse(argc, argv, options)) {
        std::fprintf(stderr, "quillory: %s\n%s\n", error->c_str(), kUsage);
        return 2;
    }
    if (options.help) {
        std::printf("%s\n%s", kUsage, kOptions);
        return 0;
    }
    if (!options.dataDir.empty()) {
        engine::DataPaths::SetPersistentDataPath(options.dataDir);
    }
    try {
        // Held for the whole run, which in a web page outlasts main.
        static std::optional<engine::DataFolderLock> folder;
        try {
            folder.emplace(engine::DataPaths::PersistentDataPath());
        } catch (const engine::IOException& error) {
            std::fprintf(stderr, "quillory: %s\n", error.Message().c_str());
            return 3;
        }
        // On the desktop the run has ended here; in a web page it goes on in the page's frames.
        Start(options);
        return exitStatus;
    } catch (const std::exception& error) {
        engine::Log::Exception(error);
        running.reset();
        return 1;
    }
}
