// The game's executable. For now it runs the headless player in real time with a small sample
// component and reports what ran; the game's boot scene takes the sample's place later.
//
//   quillory [--headless] [--seconds S] [--frames N] [--data-dir DIR]
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "engine/base/DataPaths.h"
#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/Time.h"

namespace {

struct Options {
    double seconds = 3.0;
    std::int64_t frames = -1;
    std::string dataDir;
    bool headless = false;
};

constexpr const char* kUsage = "Usage: quillory [--headless] [--seconds S] [--frames N] [--data-dir DIR]";

// Counts its frames and reports once a second of game time has passed.
class SampleComponent final : public engine::Behaviour {
public:
    int updates = 0;

protected:
    void Start() override { engine::Log::Info(fmt::format("Sample started on '{}'", Name())); }
    void Update() override {
        ++updates;
        double now = engine::Time::TimeSinceStart();
        if (now >= nextReport_) {
            engine::Log::Info(
                fmt::format("Sample at frame {}: {:.2f} s of game time", engine::Time::FrameCount(), now));
            nextReport_ += 1.0;
        }
    }
    void OnApplicationQuit() override {
        engine::Log::Info(fmt::format("Sample quitting after {} updates", updates));
    }

private:
    double nextReport_ = 1.0;
};

constexpr double kMaxNumber = 1e12;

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
        } else if (arg == "--seconds" || arg == "--frames" || arg == "--data-dir") {
            auto v = value();
            if (!v) {
                return fmt::format("Missing value after '{}'", arg);
            }
            if (arg == "--data-dir") {
                if (v->empty()) {
                    return std::string("The data folder must not be empty");
                }
                options.dataDir = std::string(*v);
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
        engine::Player player;
        if (!options.headless) {
            engine::Log::Info("No window layer yet: running headless");
        }
        auto& sample = engine::GameObject::Create("Sample");
        sample.AddComponent<SampleComponent>();
        engine::Log::Info(fmt::format("Data folder: {}", engine::Application::PersistentDataPath()));
        engine::RunResult run = player.RunRealTime(options.seconds, options.frames);
        std::printf("Ran %lld frames in %.2f s (target %d fps)\n", static_cast<long long>(run.frames),
                    run.seconds,
                    engine::Application::TargetFrameRate() > 0 ? engine::Application::TargetFrameRate() : 60);
        player.Shutdown();
    } catch (const std::exception& error) {
        engine::Log::Exception(error);
        return 1;
    }
    return 0;
}
