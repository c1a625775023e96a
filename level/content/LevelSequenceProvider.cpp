/*
 * Maps a requested regular level to one that can be played and keeps preloading in step with
 * progress. Start subscribes to both lines, and a change of either requests preloading for both.
 * Resolve waits for the content state, then tries the recorded fallback if the same level is asked
 * for again, then the level itself, then a new fallback. The fallback record in the line's data
 * links one request to the next.
 */
#include "level/content/LevelSequenceProvider.h"

#include "engine/base/CultureInfo.h"
#include "engine/base/Exceptions.h"
#include "engine/base/StringFormat.h"
#include "level/content/ContentLog.h"

namespace level {
namespace {

template <class... Args>
std::string Text(std::string_view format, const Args&... args) {
    return engine::StringFormat::Format(engine::CultureInfo::Invariant(), format, args...);
}

// Creates the record on first use and attaches it to the line's data, so what one call writes the
// next can read.
app::LevelFallbacksData& FallbacksOf(ILevelProgressProvider& progress) {
    auto line = progress.GetLevelData(LevelSequenceProvider::TYPE);
    if (line->Fallbacks == nullptr) {
        line->Fallbacks = std::make_shared<app::LevelFallbacksData>();
    }
    return *line->Fallbacks;
}

}  // namespace

LevelSequenceProvider::LevelSequenceProvider(std::shared_ptr<ILevelAvailabilityService> availability,
                                             std::shared_ptr<ILevelProgressProvider> levelProgressProvider)
    : availability_(std::move(availability)), levelProgressProvider_(std::move(levelProgressProvider)) {
    if (availability_ == nullptr) {
        throw engine::ArgumentNullException("availability");
    }
    if (levelProgressProvider_ == nullptr) {
        throw engine::ArgumentNullException("levelProgressProvider");
    }
}

LevelSequenceProvider::~LevelSequenceProvider() {
    Dispose();
}

void LevelSequenceProvider::Dispose() {
    // The callbacks hold a raw this, so they must be dropped before the object goes; the
    // destructor calls Dispose for that reason.
    subscriptions_.Clear();
}

void LevelSequenceProvider::Start() {
    for (LevelType type : {LevelType::Regular, LevelType::Big}) {
        subscriptions_.Add((*levelProgressProvider_)[type].Subscribe(
            [this](const std::int32_t& level) { OnCurrentLevelUpdated(level); }));
    }
}

void LevelSequenceProvider::OnCurrentLevelUpdated(std::int32_t) {
    // The callback's value does not say which line changed, so both positions are read afresh.
    for (LevelType type : {LevelType::Regular, LevelType::Big}) {
        availability_->PreloadLevels((*levelProgressProvider_)[type].Value(), type);
    }
}

std::int32_t LevelSequenceProvider::LatestLevelReached(LevelType type) const {
    return levelProgressProvider_->GetLevelData(type)->MaxLevelReached();
}

engine::Task<std::int32_t> LevelSequenceProvider::GetLevelForSequence(std::int32_t requestedLevel) {
    return Resolve(availability_, levelProgressProvider_, skipFirstLevelsOnCycled_, requestedLevel);
}

// Picks and records a new fallback without testing whether the required level itself is available;
// Resolve makes that test first.
std::int32_t LevelSequenceProvider::GetFallbackLevel(std::int32_t requiredLevel) {
    return FindFallback(*availability_, *levelProgressProvider_, skipFirstLevelsOnCycled_, requiredLevel);
}

// Static over shared services, so a wait that outlives the provider touches nothing freed.
engine::Task<std::int32_t> LevelSequenceProvider::Resolve(
    std::shared_ptr<ILevelAvailabilityService> availability, std::shared_ptr<ILevelProgressProvider> progress,
    std::int32_t skipFirstLevelsOnCycled, std::int32_t requestedLevel) {
    if (requestedLevel < 0) {
        // Only a debug tool asks for one; a fallback chosen for it would be saved in the record.
        Log(Text("Failed to find level '{0}': a level number is never below 0, level 0 is played",
                 requestedLevel),
            LogLevel::Error);
        co_return 0;
    }
    const app::LevelFallbacksData& fallbacks = FallbacksOf(*progress);
    // Both values are copied before the wait, so a fallback recorded meanwhile does not change
    // this request's choice.
    const bool continued = requestedLevel == fallbacks.LastRequested;
    const std::int32_t lastUsed = fallbacks.LastUsed;
    engine::Task<> ready = availability->WaitIsReady(continued ? lastUsed : requestedLevel, TYPE);
    co_await ready;
    // Because this precedes the test of the requested level, a fallback in use stays even if the
    // requested content has arrived since. If the fallback is unavailable, the requested level is
    // tried next.
    if (continued && availability->IsLevelAvailable(lastUsed, TYPE)) {
        Log(Text("* Fallback level used (continue): {0} -> {1}", requestedLevel, lastUsed),
            LogLevel::Warning);
        co_return lastUsed;
    }
    if (availability->IsLevelAvailable(requestedLevel, TYPE)) {
        co_return requestedLevel;
    }
    const std::int32_t fallback =
        FindFallback(*availability, *progress, skipFirstLevelsOnCycled, requestedLevel);
    if (fallback == -1) {
        Log(Text("No levels or fallback available. (Requested {0}({1}))", requestedLevel, requestedLevel),
            LogLevel::Error);
        // The caller still gets a number, and the settings load is attempted with the level asked
        // for.
        co_return requestedLevel;
    }
    co_return fallback;
}

std::int32_t LevelSequenceProvider::FindFallback(ILevelAvailabilityService& availability,
                                                 ILevelProgressProvider& progress,
                                                 std::int32_t skipFirstLevelsOnCycled,
                                                 std::int32_t requiredLevel) {
    app::LevelFallbacksData& fallbacks = FallbacksOf(progress);
    const std::int32_t count = availability.GetTotalLevelsCount(TYPE);
    const std::int32_t last = fallbacks.LastUsed;
    // Walks in a circle from the level after the last used one. With 10 levels and 8 used last,
    // the candidates run 9, 0, 1 and so on; 8 itself comes up at i = 9, so it can be chosen again
    // when no other level qualifies.
    for (std::int32_t i = 0; i <= count; ++i) {
        // A count of 0 would make the modulo divide by zero; the single pass then tries last + 1.
        const std::int32_t candidate = count > 0 ? (last + i + 1) % count : last + i + 1;
        // With the bound at 1, level 0 is passed over in the cycle.
        if (candidate >= skipFirstLevelsOnCycled && availability.IsLevelAvailable(candidate, TYPE)) {
            // Recording the pair is what lets a repeated request continue on the same fallback.
            const std::int32_t n = fallbacks.OnFallbackUsed(requiredLevel, candidate);
            Log(Text("* Fallback level used({0}): {1} -> {2}", n, requiredLevel, candidate),
                LogLevel::Warning);
            return candidate;
        }
    }
    return -1;
}

void LevelSequenceProvider::Log(std::string_view message, LogLevel level) {
    ContentLog::Write(message, level, LOG_LEVEL);
}

}  // namespace level
