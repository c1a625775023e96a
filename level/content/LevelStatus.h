// Where a level's template stands on the device, and the levels of the "[BNDL] " content log.
#pragma once

#include <cstdint>

#include "engine/base/EnumNames.h"

namespace level {

enum class LevelStatus : std::int32_t {
    Unknown = 0,
    Available = 1,
    RequiredDownload = 2,
    Downloading = 3,
    Unavailable = 4
};

ENGINE_ENUM_NAMES(LevelStatus, {LevelStatus::Unknown, "Unknown"}, {LevelStatus::Available, "Available"},
                  {LevelStatus::RequiredDownload, "RequiredDownload"},
                  {LevelStatus::Downloading, "Downloading"}, {LevelStatus::Unavailable, "Unavailable"})

enum class LogLevel : std::int32_t { None = 0, Error = 1, Warning = 2, Debug = 3 };

ENGINE_ENUM_NAMES(LogLevel, {LogLevel::None, "None"}, {LogLevel::Error, "Error"},
                  {LogLevel::Warning, "Warning"}, {LogLevel::Debug, "Debug"})

}  // namespace level
