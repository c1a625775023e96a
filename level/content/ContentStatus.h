// The records of the remote content service: one entry of a level type's content map, the map
// with its probe state, one download job, and the report of a preload pass with failures.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/AssetReference.h"
#include "level/config/LevelType.h"
#include "level/content/LevelStatus.h"

namespace level {

struct ContentStatus {
    std::int32_t Index = 0;
    LevelStatus Status = LevelStatus::Unknown;
    engine::AssetReference ContentRef;
};

struct ContentTypeData {
    // Entry i is level i; only the probe appends.
    std::vector<ContentStatus> ContentMap;
    bool IsInited = false;
    // -1 until the first preload request for the type.
    std::int32_t PreloadFrom = -1;
};

struct LevelDownloadInfo {
    engine::AssetReference TemplateReference;
    bool loadingInProgress = false;
    std::string Key;
    std::int32_t Index = 0;
    LevelType Type = LevelType::Regular;
};

struct LoadingProblemsEventData {
    std::int32_t PlayerLevel = 0;
    std::int32_t LastAvailableLevel = 0;
    std::int32_t NextAvailableLevels = 0;
    std::int32_t FailedToLoadBundles = 0;
    // The failed level numbers in download order, joined with ", ".
    std::string FailedIndexes;
    LevelType ContentType = LevelType::Regular;
    bool HasInternet = false;
};

}  // namespace level
