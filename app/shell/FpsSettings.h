// The frame rate the application asks the engine for.
#pragma once

#include <cstdint>

namespace app {

struct FpsSettings {
    std::int32_t targetFps = 40;
};

}  // namespace app
