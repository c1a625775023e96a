// The crash-reporting SDK as the game uses it: a user id, and a switch that reports uncaught
// exceptions as fatal. This build links the local stand-in: once the switch is on, an uncaught
// exception (terminate handler), a fatal signal and every error the engine logs as an exception
// are appended to "standins/crashes.jsonl" as {"time" (UTC), "userId", "kind", "message"}.
// Nothing is recorded before the switch is on. The terminate and signal handlers come from the
// variant the executable links and hands over with `SetFatalHandlers(PlatformFatalHandlers())`
// (engine_sdk_crash_native; engine_sdk_crash_web has none); without them only logged exceptions
// are recorded. Every call is also recorded in "standins/crashreporter.jsonl".
#pragma once

#include <string>
#include <string_view>

#include "engine/sdk/crash/FatalHandlers.h"
#include "engine/sdk/standin/StandinRecorder.h"

namespace engine {

class CrashReporterSdk {
public:
    static void SetUserId(const std::string& userId);
    static const std::string& UserId();
    static void SetReportUncaughtExceptionsAsFatal(bool enabled);
    static bool ReportsUncaughtExceptionsAsFatal();

    static std::string CrashFilePath();
    // Appends one crash record now, whether or not reporting is on (the handlers check that).
    static void RecordCrash(std::string_view kind, std::string_view message);
    static StandinRecorder& Recorder();
    static void SetFatalHandlers(FatalHandlers handlers);
    // Switches reporting off, removes the handlers and forgets the user id.
    static void ResetForTests();
};

}  // namespace engine
