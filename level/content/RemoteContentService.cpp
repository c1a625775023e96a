/*
 * Runs the refresh that finds the levels and fetches their templates. PreloadLevels stores the
 * position and starts RefreshContentList, which fills the content maps through InitContentList and
 * then downloads through PreloadNextLevels and DownloadLevel. The query methods read the same
 * maps, so they show the progress of a refresh while it runs. The coroutines are static and take
 * the Core as a shared pointer by value, which keeps it alive across their suspensions. The whole
 * scheme rests on one rule: a level's position in its ContentMap equals its level number.
 */
#include "level/content/RemoteContentService.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <map>
#include <optional>

#include "engine/assets/Assets.h"
#include "engine/async/FrameWaits.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/base/CancellationToken.h"
#include "engine/base/CultureInfo.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/base/StringFormat.h"
#include "engine/core/Application.h"
#include "level/config/LevelConfig.h"
#include "level/content/ContentLog.h"

namespace level {

// The state behind the service and the coroutines that work on it. Running work holds this object
// and not the service, so nothing here may refer back to the service.
struct RemoteContentService::Core : std::enable_shared_from_this<Core> {
    engine::Event<LoadingProblemsEventData> onLoadingFailed;
    std::shared_ptr<framework::IRuntimeAssetManager> assetManager;
    std::shared_ptr<RemoteContentSettings> settings;
    std::shared_ptr<tutorial::ITutorialService> tutorialService;
    std::map<LevelType, ContentTypeData> contentData;
    // Holds a value exactly while a refresh runs; RefreshContentList tests it to turn away a
    // second one.
    std::optional<engine::TaskCompletionSource<>> updateInProgress;
    engine::CancellationTokenSource disposeSource;

    // Throws for a type the constructor gave no entry. Using find instead of the map's index
    // operator keeps a query from silently creating an empty entry.
    ContentTypeData& DataOf(LevelType type) {
        auto found = contentData.find(type);
        if (found == contentData.end()) {
            throw engine::KeyNotFoundException("Failed to find the content of level type '" +
                                               std::string(engine::EnumNames::ToString(type)) +
                                               "': it has no map");
        }
        return found->second;
    }

    void Log(std::string_view message, LogLevel level) const {
        ContentLog::Write(message, level, settings->LoggingLevel());
    }

    // Work cut off by the game quitting (the asset system shut down under a pending operation) or
    // by the service's scope going away is not a failure of the content: it ends the refresh
    // without a log entry or a report.
    bool IsCutOff(const std::exception& error) const {
        // The token is tested as well as the error's type: once the service is disposed, whatever
        // error arrives counts as cut off, even an ordinary download error.
        return dynamic_cast<const engine::ObjectDisposedException*>(&error) != nullptr ||
               dynamic_cast<const engine::OperationCanceledException*>(&error) != nullptr ||
               disposeSource.IsCancellationRequested();
    }

    // Numbers outside the map give false, not an error: with five levels known, 4 is looked up,
    // while -1 and 5 are simply unavailable. An unknown type still throws in DataOf.
    bool IsAvailable(std::int32_t levelNumber, LevelType type) {
        const auto& map = DataOf(type).ContentMap;
        return levelNumber >= 0 && levelNumber < static_cast<std::int32_t>(map.size()) &&
               map[static_cast<std::size_t>(levelNumber)].Status == LevelStatus::Available;
    }

    // Counts the unbroken run of available levels from level 0, not the available levels in total.
    // With the statuses Available, Available, RequiredDownload, Available the result is 2.
    std::int32_t LoadedCount(LevelType type) {
        const auto& map = DataOf(type).ContentMap;
        std::int32_t count = 0;
        while (count < static_cast<std::int32_t>(map.size()) &&
               map[static_cast<std::size_t>(count)].Status == LevelStatus::Available) {
            ++count;
        }
        return count;
    }

    // One of three conditions is enough: the settings allow early loading, the main tutorial is
    // completed, or the tutorial is switched off.
    bool CanPreloadLevels() const {
        return settings->CanLoadBeforeTutorialEnd() || tutorialService->IsMainTutorialCompleted() ||
               !tutorialService->IsTutorialEnabled();
    }

    void VerboseLevelsState(LevelType type, std::string_view suffix) {
        std::string text =
            engine::StringFormat::Format(engine::CultureInfo::Invariant(), " -> Levels {0}: {1}\n",
                                         engine::EnumNames::ToString(type), suffix);
        for (const auto& entry : DataOf(type).ContentMap) {
            text += engine::StringFormat::Format(engine::CultureInfo::Invariant(), "{0} - {1}\n", entry.Index,
                                                 engine::EnumNames::ToString(entry.Status));
        }
        Log(text, LogLevel::Debug);
    }

    // The template reference of a level key; absent when the key has no location or its config
    // does not load.
    static engine::Task<std::optional<engine::AssetReference>> GetAssetReference(std::shared_ptr<Core> self,
                                                                                 std::string key) {
        engine::Task<std::vector<engine::ResourceLocation>> locating =
            engine::Assets::LoadResourceLocationsAsync(key).Task();
        std::vector<engine::ResourceLocation> locations = co_await locating;
        // No location means that the level does not exist. InitContentList takes the empty result
        // as the end of the level line.
        if (locations.empty()) {
            co_return std::nullopt;
        }
        std::optional<engine::AssetReference> reference;
        try {
            engine::Task<std::shared_ptr<LevelConfig>> loading =
                self->assetManager->LoadAssetAsync<LevelConfig>(key);
            std::shared_ptr<LevelConfig> config = co_await loading;
            if (config != nullptr) {
                // The reference is copied out before the config is released, because the config is
                // not to be used after ReleaseAsset.
                reference = config->LevelTemplate;
                self->assetManager->ReleaseAsset(config);
            }
        } catch (const std::exception& error) {
            // A cut-off must travel on as an exception. Turned into an empty result, it would look
            // to the probe like the regular end of the levels.
            if (self->IsCutOff(error)) {
                throw;
            }
            engine::Log::Exception(error);
        }
        co_return reference;
    }

    // Judges by the bytes still to fetch: 0 gives Available, 2048 gives RequiredDownload. The
    // reference is taken by value because the coroutine uses it after it may have been suspended.
    static engine::Task<LevelStatus> ContentStatusAsync(engine::AssetReference reference) {
        engine::Task<std::int64_t> sizing =
            engine::Assets::GetDownloadSizeAsync(reference.RuntimeKey()).Task();
        const std::int64_t size = co_await sizing;
        co_return size <= 0 ? LevelStatus::Available : LevelStatus::RequiredDownload;
    }

    // Builds the map of one type by asking for level 0, 1, 2 and so on. A map that already has
    // entries is left alone, since appending a second probe's results would break the match
    // between position and level number.
    static engine::Task<> InitContentList(std::shared_ptr<Core> self, LevelType type) {
        if (!self->DataOf(type).ContentMap.empty()) {
            co_return;
        }
        const auto started = std::chrono::steady_clock::now();
        // Keeps a cut-off until IsInited is set below; rethrowing from the catch block would skip
        // that and leave WaitIsReady waiting.
        std::exception_ptr cutOff;
        try {
            for (std::int32_t n = 0;; ++n) {
                engine::Task<std::optional<engine::AssetReference>> resolving =
                    GetAssetReference(self, GetLevelConfigKey(n, type));
                std::optional<engine::AssetReference> reference = co_await resolving;
                if (!reference.has_value()) {
                    break;
                }
                engine::Task<LevelStatus> checking = ContentStatusAsync(*reference);
                const LevelStatus status = co_await checking;
                // Position n receives level n, because the loop stops at the first missing level
                // and so leaves no gaps. Lookups by level number depend on this.
                self->DataOf(type).ContentMap.push_back(ContentStatus{n, status, *reference});
            }
        } catch (const std::exception& error) {
            if (self->IsCutOff(error)) {
                cutOff = std::current_exception();
            } else {
                // Another error, for example from the size query, ends the probe but keeps the
                // levels found so far, and the type still counts as probed.
                engine::Log::Exception(error);
            }
        }
        ContentTypeData& data = self->DataOf(type);
        data.IsInited = true;  // waiters go on, also when the probe was cut off
        if (cutOff) {
            std::rethrow_exception(cutOff);
        }
        const auto elapsed =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started)
                .count();
        self->Log(engine::StringFormat::Format(
                      engine::CultureInfo::Invariant(), " -> IS READY ({0}) timer: {1:N0}ms",
                      engine::EnumNames::ToString(type), static_cast<std::int64_t>(elapsed)),
                  LogLevel::Debug);
        self->VerboseLevelsState(type, "Initial");
    }

    // Downloads one level's package and marks the level Available on success. The result is false
    // for a null job, an invalid key, a job already in progress, a download that yields false and
    // an ordinary error; a cut-off is thrown instead. The caller resets the status after a
    // failure.
    static engine::Task<bool> DownloadLevel(std::shared_ptr<Core> self,
                                            std::shared_ptr<LevelDownloadInfo> job) {
        if (job == nullptr || !job->TemplateReference.RuntimeKeyIsValid() || job->loadingInProgress) {
            co_return false;
        }
        job->loadingInProgress = true;
        bool succeeded = false;
        std::exception_ptr cutOff;
        try {
            engine::Task<bool> download =
                engine::Assets::DownloadDependenciesAsync(job->TemplateReference.RuntimeKey(), true).Task();
            if (co_await download) {
                // Looked up after the await, so no reference into the map is held while the
                // coroutine is suspended.
                auto& entry = self->DataOf(job->Type).ContentMap.at(static_cast<std::size_t>(job->Index));
                entry.Status = LevelStatus::Available;
                self->Log(engine::StringFormat::Format(engine::CultureInfo::Invariant(),
                                                       "Content preloaded: {0} - {1}", job->Key,
                                                       engine::EnumNames::ToString(entry.Status)),
                          LogLevel::Debug);
                succeeded = true;
            }
        } catch (const std::exception& error) {
            // A failed download is counted and reported by the pass; a cut-off one ends it.
            if (self->IsCutOff(error)) {
                cutOff = std::current_exception();
            }
        }
        // Reached after success, failure and cut-off alike, because the catch block stores the
        // exception instead of throwing. The job is therefore not left marked as in progress.
        job->loadingInProgress = false;
        if (cutOff) {
            std::rethrow_exception(cutOff);
        }
        co_return succeeded;
    }

    // One pass over a type: collects the missing levels around the position, downloads them one
    // after another and raises a single report if some failed. It needs a probed map, since the
    // offers are computed from the map's size.
    static engine::Task<> PreloadNextLevels(std::shared_ptr<Core> self, LevelType type,
                                            engine::CancellationToken token) {
        // Read once, so the offers and the report refer to the same position even if PreloadLevels
        // moves PreloadFrom during the pass.
        const std::int32_t current = self->DataOf(type).PreloadFrom;
        const std::int32_t preloadCount = self->settings->PreloadCount();
        std::string text = engine::StringFormat::Format(
            engine::CultureInfo::Invariant(), "Preloading ({0}) ({1}{2}) -> From Level: {3}",
            engine::EnumNames::ToString(type), preloadCount, " +passed", current);
        std::vector<std::shared_ptr<LevelDownloadInfo>> jobs;
        const auto size = static_cast<std::int32_t>(self->DataOf(type).ContentMap.size());
        for (std::int32_t m : PreloadOffers(size, preloadCount, current)) {
            // The range test drops what PreloadOffers may yield outside the map: a negative
            // position, or the position itself when the map is empty.
            if (m < 0 || m >= size || self->IsAvailable(m, type)) {
                continue;
            }
            const std::string key = GetLevelConfigKey(m, type);
            text += engine::StringFormat::Format(engine::CultureInfo::Invariant(), "\n\t {0}: {1}", m, key);
            auto job = std::make_shared<LevelDownloadInfo>();
            job->TemplateReference = self->DataOf(type).ContentMap[static_cast<std::size_t>(m)].ContentRef;
            job->Key = key;
            job->Index = m;
            job->Type = type;
            jobs.push_back(std::move(job));
        }
        self->Log(text, LogLevel::Debug);
        if (token.IsCancellationRequested()) {
            co_return;
        }
        std::vector<std::int32_t> failed;
        for (const auto& job : jobs) {
            if (token.IsCancellationRequested()) {
                co_return;
            }
            // Tested again because offers can repeat. With 5 levels, a preload count of 2 and
            // position 4 they are 4, 0, 1, 0, 1, 2, 3, so levels 0 and 1 get two jobs, and the
            // second is skipped once the first has succeeded.
            if (self->IsAvailable(job->Index, type)) {
                continue;
            }
            // Set before the download starts so that queries see it. From here each way out must
            // replace it: DownloadLevel sets Available, the two branches below set
            // RequiredDownload.
            self->DataOf(type).ContentMap[static_cast<std::size_t>(job->Index)].Status =
                LevelStatus::Downloading;
            engine::Task<bool> downloading = DownloadLevel(self, job);
            bool downloaded = false;
            std::exception_ptr cutOff;
            try {
                downloaded = co_await downloading;
            } catch (...) {
                cutOff = std::current_exception();
            }
            if (cutOff) {
                // Not downloading any more: a later pass offers the level again.
                self->DataOf(type).ContentMap[static_cast<std::size_t>(job->Index)].Status =
                    LevelStatus::RequiredDownload;
                std::rethrow_exception(cutOff);
            }
            // The status is checked along with the result, so a level that is Available by now is
            // neither reported as failed nor set back.
            if (!downloaded && !self->IsAvailable(job->Index, type)) {
                failed.push_back(job->Index);
                self->DataOf(type).ContentMap[static_cast<std::size_t>(job->Index)].Status =
                    LevelStatus::RequiredDownload;
                self->Log(engine::StringFormat::Format(engine::CultureInfo::Invariant(),
                                                       "Failed to preload level {0}", job->Index),
                          LogLevel::Warning);
            }
        }
        // Without a failure or a listener the report is not built. Failed levels are already back
        // at RequiredDownload, so a later pass can try them again.
        if (failed.empty() || !self->onLoadingFailed.HasSubscribers()) {
            co_return;
        }
        LoadingProblemsEventData report;
        report.PlayerLevel = current;
        // This is a count, not a level number. With levels 0 to 4 loaded it is 5, so a player at
        // level 3 has 5 - 3 = 2 levels to play, 3 and 4. At level 7 the difference is -2 and is
        // raised to 0.
        report.LastAvailableLevel = self->LoadedCount(type);
        report.NextAvailableLevels = std::max(report.LastAvailableLevel - current, 0);
        report.FailedToLoadBundles = static_cast<std::int32_t>(failed.size());
        // Joins the numbers with commas: failed levels 3 and 7 give "3, 7".
        for (std::size_t i = 0; i < failed.size(); ++i) {
            report.FailedIndexes += (i == 0 ? "" : ", ") + std::to_string(failed[i]);
        }
        report.ContentType = type;
        // Describes the connection at the moment of the report, which may differ from the moment a
        // download failed.
        report.HasInternet =
            engine::Application::InternetReachability() != engine::NetworkReachability::NotReachable;
        self->onLoadingFailed.Raise(report);
    }

    static engine::Task<> InternalRefreshContentList(std::shared_ptr<Core> self, LevelType type) {
        self->Log(
            engine::StringFormat::Format(engine::CultureInfo::Invariant(), "Levels Refresh Started - {0}",
                                         engine::EnumNames::ToString(type)),
            LogLevel::Debug);
        if (!self->DataOf(type).IsInited) {
            engine::Task<> probe = InitContentList(self, type);
            co_await probe;
        }
        // While preloading is not allowed, the refresh ends with the probed statuses and downloads
        // nothing. The condition is tested anew in each refresh, so a PreloadLevels call after the
        // tutorial gets through.
        if (self->CanPreloadLevels()) {
            engine::Task<> pass = PreloadNextLevels(self, type, self->disposeSource.Token());
            co_await pass;
            self->VerboseLevelsState(type, "Preload download");
        }
    }

    // The entry point of the background work. A call during a running refresh returns at once; the
    // position its caller stored is still used if that type's pass has not begun.
    static engine::Task<> RefreshContentList(std::shared_ptr<Core> self) {
        if (self->updateInProgress.has_value()) {
            co_return;
        }
        self->Log("Content refresh in progress", LogLevel::Debug);
        // Set before the first await, so a call that arrives while this one is suspended is turned
        // away by the check above.
        self->updateInProgress.emplace();
        try {
            // Both types are probed before the first download, so code waiting for the Big levels
            // is not held up by the packages of the Regular ones.
            for (LevelType type : {LevelType::Regular, LevelType::Big}) {
                if (!self->DataOf(type).IsInited) {
                    engine::Task<> probe = InitContentList(self, type);
                    co_await probe;
                }
            }
            for (LevelType type : {LevelType::Regular, LevelType::Big}) {
                engine::Task<> refresh = InternalRefreshContentList(self, type);
                co_await refresh;
            }
        } catch (const std::exception& error) {
            // Nobody awaits a refresh: its failure ends it here, and the next request starts anew.
            if (!self->IsCutOff(error)) {
                engine::Log::Exception(error);
            }
        }
        // Copied out because reset destroys the stored source. Resetting before the signal means
        // that code resumed by it already sees no refresh running and can start a new one.
        engine::TaskCompletionSource<> done = *self->updateInProgress;
        self->updateInProgress.reset();
        done.TrySetResult();
    }
};

RemoteContentService::RemoteContentService(std::shared_ptr<framework::IRuntimeAssetManager> assetManager,
                                           std::shared_ptr<tutorial::ITutorialService> tutorialService,
                                           std::shared_ptr<RemoteContentSettings> settings)
    : core_(std::make_shared<Core>()) {
    if (assetManager == nullptr) {
        throw engine::ArgumentNullException("assetManager");
    }
    if (tutorialService == nullptr) {
        throw engine::ArgumentNullException("tutorialService");
    }
    if (settings == nullptr) {
        throw engine::ArgumentNullException("settings");
    }
    core_->assetManager = std::move(assetManager);
    core_->tutorialService = std::move(tutorialService);
    core_->settings = std::move(settings);
    // The index operator creates the entries here, which makes Regular and Big the two types
    // DataOf accepts. The reserved sizes just save reallocations: the maps start empty and may
    // grow beyond them.
    core_->contentData[LevelType::Regular].ContentMap.reserve(100);
    core_->contentData[LevelType::Big].ContentMap.reserve(4);
}

RemoteContentService::~RemoteContentService() {
    Dispose();
}

// Cancels the shared token and returns without waiting for running work. The destructor calls this
// too, so an explicit Dispose is followed by a second call.
void RemoteContentService::Dispose() {
    core_->disposeSource.Cancel();
}

engine::Event<LoadingProblemsEventData>& RemoteContentService::OnLoadingFailed() {
    return core_->onLoadingFailed;
}

// The position is stored first so that the refresh started next reads it. An unknown type throws
// to the caller here, before work begins; later errors stay inside the refresh.
void RemoteContentService::PreloadLevels(std::int32_t levelNumber, LevelType type) {
    core_->DataOf(type).PreloadFrom = levelNumber;
    Core::RefreshContentList(core_).Forget();
}

// Finishes when the type's probe has ended, the level is available or the core is gone. Ready
// therefore does not mean playable: after the probe, a level that still needs its download also
// ends the wait, so callers must ask IsLevelAvailable.
engine::Task<> RemoteContentService::WaitIsReady(std::int32_t levelNumber, LevelType type) {
    core_->DataOf(type);  // an unknown type fails here rather than waiting for ever
    // A weak pointer keeps a pending wait from holding the core alive; when the core is gone the
    // condition turns true and the wait ends.
    std::weak_ptr<Core> weak = core_;
    return engine::WaitUntil([weak, levelNumber, type] {
        auto core = weak.lock();
        return core == nullptr || core->DataOf(type).IsInited || core->IsAvailable(levelNumber, type);
    });
}

bool RemoteContentService::IsLevelAvailable(std::int32_t levelNumber, LevelType type) const {
    return core_->IsAvailable(levelNumber, type);
}

std::int32_t RemoteContentService::GetLoadedLevelsCount(LevelType type) const {
    return core_->LoadedCount(type);
}

// Is 0 before the probe and grows while it runs, so the total is final once IsInited is set.
std::int32_t RemoteContentService::GetTotalLevelsCount(LevelType type) const {
    return static_cast<std::int32_t>(core_->DataOf(type).ContentMap.size());
}

// The reference shows live data that a refresh keeps changing. References to single entries should
// not be kept, because the map may reallocate as the probe appends.
const ContentTypeData& RemoteContentService::Data(LevelType type) const {
    return core_->DataOf(type);
}

bool RemoteContentService::IsRefreshing() const {
    return core_->updateInProgress.has_value();
}

// Types other than Regular get the big prefix: level 12 of Big becomes "BigLevel_12".
std::string RemoteContentService::GetLevelConfigKey(std::int32_t levelNumber, LevelType type) {
    return std::string(type == LevelType::Regular ? LEVEL_KEY : LEVEL_BIG_KEY) + std::to_string(levelNumber);
}

std::vector<std::int32_t> RemoteContentService::PreloadOffers(std::int32_t count, std::int32_t preloadCount,
                                                              std::int32_t from) {
    std::vector<std::int32_t> offers;
    // Limits the upcoming offers to one lap. With 100 levels, a preload count of 10 and position
    // 250, k is 10 and the loop yields 50 to 60; the passed levels 0 to 99 follow.
    const std::int32_t k = std::min(count, preloadCount);
    for (std::int32_t i = 0; i <= k; ++i) {
        // In 64 bits: a looped line's index may sit near the top of the range.
        const std::int64_t next = static_cast<std::int64_t>(from) + i;
        offers.push_back(static_cast<std::int32_t>(count > 0 ? next % count : next));
    }
    // The passed levels, at most the whole line: a player far into a looped line must not make
    // this list as long as their level number.
    const std::int32_t passed = std::min(from, count);
    for (std::int32_t m = 0; m < passed; ++m) {
        offers.push_back(m);
    }
    return offers;
}

}  // namespace level
