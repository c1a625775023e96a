// The content log: a message up to `maxLevel` goes to the engine log with the "[BNDL] " prefix, as
// an error, a warning or (Debug) an information line; None writes nothing.
#pragma once

#include <string_view>

#include "level/content/LevelStatus.h"

namespace level {

class ContentLog {
public:
    static constexpr const char* PREFIX = "[BNDL] ";
    static void Write(std::string_view message, LogLevel level, LogLevel maxLevel);
};

}  // namespace level
