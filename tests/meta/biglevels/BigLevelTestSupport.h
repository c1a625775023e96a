// What the big-level tests share: a config provider whose answers the test gives, request by
// request, and the big-level configs it hands out.
#pragma once

#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/async/TaskCompletionSource.h"
#include "level/config/BigLevelConfig.h"
#include "level/content/ILevelConfigProvider.h"
#include "tests/meta/reward/RewardTestSupport.h"

namespace meta::testing {

class TestConfigs final : public level::ILevelConfigProvider {
public:
    struct Request {
        level::LevelType type;
        std::int32_t index;
        engine::TaskCompletionSource<std::shared_ptr<level::LevelConfig>> answer;
    };

    engine::Task<std::shared_ptr<level::LevelConfig>> GetLevelConfigAsync(level::LevelType type,
                                                                          std::int32_t index) override {
        requests.push_back({type, index, {}});
        return requests.back().answer.Task();
    }
    engine::Task<std::shared_ptr<level::LevelConfig>> GetCurrentLevelConfigAsync(level::LevelType) override {
        throw std::logic_error("not used by the big levels");
    }
    // A real provider always answers; so does this one, at the latest when it goes.
    ~TestConfigs() override {
        for (std::size_t i = 0; i < requests.size(); ++i) {
            Answer(i);
        }
    }
    // Answers request `i` with the big level of its index.
    void Answer(std::size_t i) { requests.at(i).answer.TrySetResult(Config(requests.at(i).index)); }

    static std::shared_ptr<level::BigLevelConfig> Config(std::int32_t index) {
        auto config = std::make_shared<level::BigLevelConfig>();
        config->SetName("BigLevel_" + std::to_string(index));
        return config;
    }

    // A deque keeps the sources in place while the service adds requests.
    std::deque<Request> requests;
};

}  // namespace meta::testing
