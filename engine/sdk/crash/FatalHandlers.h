// The terminate and fatal-signal handlers of the crash reporter's stand-in. Two libraries implement
// `PlatformFatalHandlers`: engine_sdk_crash_native (desktop) and engine_sdk_crash_web (none).
#pragma once

#include <string>
#include <string_view>

namespace engine {

// Writes one crash record; the terminate handler calls it.
using CrashRecordFunction = void (*)(std::string_view kind, std::string_view message);

struct FatalHandlers {
    // Installs the handlers writing to `path` for `userId`, or prepares them again for a new id.
    void (*install)(const std::string& path, const std::string& userId, CrashRecordFunction record) = nullptr;
    void (*uninstall)() = nullptr;
};

// Defined by the linked variant.
FatalHandlers PlatformFatalHandlers();

}  // namespace engine
