// The start order of the start-up steps: lower starts first; equal orders keep the order in which
// the application scope registers them.
#pragma once

#include <cstdint>

namespace app {

struct InitializationOrder {
    static constexpr std::int32_t TARREL_INITIALIZATION = -2;
    static constexpr std::int32_t APPLOVIN_INITIALIZATION = -1;
    static constexpr std::int32_t BALANCE_INITIALIZATION = 0;
    static constexpr std::int32_t ANALYTICS_INITIALIZATION = 1;
    static constexpr std::int32_t REMOTE_CONFIG_INITIALIZATION = 2;
    static constexpr std::int32_t CRASHLYTICS_INITIALIZATION = 3;
    static constexpr std::int32_t GAME_LOAD = 5;
};

}  // namespace app
