// Downloads the demo content package over HTTP through the page's fetch from the server that
// serves the page: first from a folder whose copy has one byte changed (the download must fail
// its SHA-256 check and leave nothing in the cache), then from the true copy (it must succeed and
// stay cached). Reports "<changed copy>;<true copy>" to the page as Module.quilloryDownload, each
// part "ok" or what went wrong.
#include <emscripten.h>

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/assets/ContentSettings.h"
#include "engine/base/DataPaths.h"
#include "engine/core/Application.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Player.h"
#include "engine/core/PlayerLoop.h"

namespace {

// clang-format off
EM_JS(char*, PageFolder, (), {
    var path = location.pathname;
    return allocateUTF8(location.origin + path.substring(0, path.lastIndexOf("/")));
});
EM_JS(void, Report, (const char* text), { Module['quilloryDownload'] = UTF8ToString(text); });
// clang-format on

constexpr const char* kKey = "LevelTemplate_0";
constexpr const char* kPackage = "level_0";
constexpr int kMaxFrames = 1200;

std::string ErrorText(const std::exception_ptr& error) {
    try {
        if (error) {
            std::rethrow_exception(error);
        }
    } catch (const std::exception& failure) {
        return failure.what();
    }
    return "no error";
}

std::string CacheFolder() {
    return engine::DataPaths::PersistentDataPath() + "/download-check";
}

void Start(const std::string& folder) {
    char* text = PageFolder();
    const std::string base(text);
    std::free(text);
    auto settings = engine::ContentSettings::ForFolder("/content");
    settings.cacheFolder = CacheFolder();
    settings.packageSource = base + "/" + folder;
    engine::Assets::Initialize(settings);
}

struct Check {
    engine::Player player;
    engine::AsyncOperationHandle<bool> download;
    std::string changed;
    std::string good;
};

std::unique_ptr<Check> check;

void Step() {
    if (!check->good.empty() || !check->download.IsDone()) {
        return;
    }
    const bool succeeded = check->download.Status() == engine::AsyncOperationStatus::Succeeded;
    const std::string error = ErrorText(check->download.OperationException());
    check->download.Release();
    if (check->changed.empty()) {
        check->changed = succeeded                                    ? "a changed package was accepted"
                         : error.find("SHA-256") == std::string::npos ? "failed otherwise: " + error
                         : engine::Assets::IsPackageCached(kPackage)
                             ? "the changed package stayed in the cache"
                             : "ok";
        engine::Assets::Shutdown();
        Start("remote");
        check->download = engine::Assets::DownloadDependenciesAsync(kKey);
        return;
    }
    check->good = !succeeded                                   ? error
                  : !engine::Assets::IsPackageCached(kPackage) ? "the package is not in the cache"
                                                               : "ok";
    engine::Application::Quit();
}

}  // namespace

int main() {
    std::error_code ignored;
    std::filesystem::remove_all(CacheFolder(), ignored);
    check = std::make_unique<Check>();
    Start("tampered");
    check->download = engine::Assets::DownloadDependenciesAsync(kKey);
    engine::PlayerLoop::Add(engine::LoopPhase::Update, 0, [] { Step(); });
    engine::FrameLoop::Run(check->player, 1e9, kMaxFrames, [](engine::RunResult) {
        const std::string result = (check->changed.empty() ? std::string("not finished") : check->changed) +
                                   ";" + (check->good.empty() ? std::string("not finished") : check->good);
        check->download.Release();
        engine::Assets::Shutdown();
        check->player.Shutdown();
        Report(result.c_str());
    });
    return 0;
}
