/*
 * Filters content messages by level and hands the rest, prefixed, to the matching engine log call.
 */
#include "level/content/ContentLog.h"

#include <string>

#include "engine/base/Log.h"

namespace level {

void ContentLog::Write(std::string_view message, LogLevel level, LogLevel maxLevel) {
    // Levels are compared by number, so a message above the limit is dropped. None needs its own
    // test, as the switch has no case for it.
    if (level == LogLevel::None || static_cast<int>(level) > static_cast<int>(maxLevel)) {
        return;
    }
    const std::string text = std::string(PREFIX) + std::string(message);
    switch (level) {
        case LogLevel::Error:
            engine::Log::Error(text);
            break;
        case LogLevel::Warning:
            engine::Log::Warning(text);
            break;
        default:
            engine::Log::Info(text);
            break;
    }
}

}  // namespace level
