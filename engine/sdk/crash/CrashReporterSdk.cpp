/*
 * Holds the user id and the reporting switch, and appends crashes as JSON lines to one file. While
 * the switch is on, two sources feed that file: the platform handlers given to SetFatalHandlers,
 * and a log sink that picks out exception entries. The handler table is kept apart from the rest
 * of the state, so it survives ResetForTests.
 */
#include "engine/sdk/crash/CrashReporterSdk.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include <nlohmann/json.hpp>

#include "engine/base/DataPaths.h"
#include "engine/base/Directory.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

// `hasSink` tells whether `sink` holds a registered id, so no id value, 0 included, has to mean
// "none".
struct CrashState {
    std::string userId;
    bool enabled = false;
    Log::SinkId sink = 0;
    bool hasSink = false;
};

FatalHandlers& Handlers() {
    static FatalHandlers handlers;
    return handlers;
}

// A null pointer means the platform has no handlers, and the call does nothing. RecordCrash is
// passed along so the handlers can write records without depending on this class.
void InstallHandlers(const std::string& path, const std::string& userId) {
    if (Handlers().install != nullptr) {
        Handlers().install(path, userId, &CrashReporterSdk::RecordCrash);
    }
}

void UninstallHandlers() {
    if (Handlers().uninstall != nullptr) {
        Handlers().uninstall();
    }
}

CrashState& State() {
    static CrashState state;
    return state;
}

std::string UtcNow() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

}  // namespace

void CrashReporterSdk::SetUserId(const std::string& userId) {
    Recorder().Record("setUserId", {{"userId", userId}});
    State().userId = userId;
    // The handlers are given the id when installed, so a new id must be handed to them again.
    // Records written by RecordCrash need no such step, as it reads the id from the state each
    // time.
    if (State().enabled) {
        InstallHandlers(CrashFilePath(), userId);
    }
}

const std::string& CrashReporterSdk::UserId() {
    return State().userId;
}

void CrashReporterSdk::SetReportUncaughtExceptionsAsFatal(bool enabled) {
    Recorder().Record("setReportUncaughtExceptionsAsFatal", {{"enabled", enabled}});
    CrashState& state = State();
    // Without this check a second "on" would add another sink, and each logged exception would be
    // recorded twice.
    if (enabled == state.enabled) {
        return;
    }
    state.enabled = enabled;
    if (enabled) {
        // Must come before the handlers are installed: they may open the crash file at once, and
        // opening a file does not create its directory.
        Directory::CreateDirectory(DataPaths::PersistentDataPath() + "/standins");
        InstallHandlers(CrashFilePath(), state.userId);
        state.sink = Log::AddSink([](const LogEntry& entry) {
            if (entry.type == LogType::Exception) {
                RecordCrash("logged_exception", entry.message);
            }
        });
        state.hasSink = true;
    } else {
        UninstallHandlers();
        if (state.hasSink) {
            Log::RemoveSink(state.sink);
            state.hasSink = false;
        }
    }
}

bool CrashReporterSdk::ReportsUncaughtExceptionsAsFatal() {
    return State().enabled;
}

std::string CrashReporterSdk::CrashFilePath() {
    return DataPaths::PersistentDataPath() + "/standins/crashes.jsonl";
}

// Opens and closes the file for each record, so nothing is left buffered if the process dies next.
// If the file cannot be opened, the record is dropped silently.
void CrashReporterSdk::RecordCrash(std::string_view kind, std::string_view message) {
    nlohmann::json record = {
        {"time", UtcNow()}, {"userId", State().userId}, {"kind", kind}, {"message", message}};
    // Invalid UTF-8 in a message is replaced rather than thrown about while crashing.
    std::string line = record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    // Written without the log: this runs from the log's own sink and while the process dies.
    if (std::FILE* file = std::fopen(CrashFilePath().c_str(), "ab")) {
        std::fwrite(line.data(), 1, line.size(), file);
        std::fflush(file);
        std::fclose(file);
    }
}

StandinRecorder& CrashReporterSdk::Recorder() {
    static StandinRecorder recorder("crashreporter");
    return recorder;
}

// May be called before or after reporting is switched on. The old handlers are removed through the
// old table, so this has to happen before the table is replaced.
void CrashReporterSdk::SetFatalHandlers(FatalHandlers handlers) {
    if (State().enabled) {
        UninstallHandlers();
    }
    Handlers() = handlers;
    if (State().enabled) {
        InstallHandlers(CrashFilePath(), State().userId);
    }
}

void CrashReporterSdk::ResetForTests() {
    CrashState& state = State();
    if (state.enabled) {
        UninstallHandlers();
    }
    if (state.hasSink) {
        Log::RemoveSink(state.sink);
    }
    state = CrashState{};
    Recorder().ClearForTests();
}

}  // namespace engine
