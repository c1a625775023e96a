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
#include "engine/core/GameObject.h"
#include "level/config/BigLevelConfig.h"
#include "level/config/GlobalGameConfig.h"
#include "level/content/ILevelConfigProvider.h"
#include "meta/biglevels/BigLevelService.h"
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
        config->localizeNameKey = "big_level_" + std::to_string(index) + "_name";
        return config;
    }

    // A deque keeps the sources in place while the service adds requests.
    std::deque<Request> requests;
};

// The service started on `side` at the given indexes, big levels unlocking at 10 and 25 (and
// every 10 after), its configs from `configs`.
inline std::shared_ptr<BigLevelService> StartBigLevels(PlayerSide& side, std::shared_ptr<TestConfigs> configs,
                                                       std::int32_t regular, std::int32_t big,
                                                       bool enabled = true) {
    side.SetLevel(regular);
    side.levels->GetLevelData(level::LevelType::Big)->SetCurrentLevel(big);
    auto table = std::make_shared<level::GlobalGameConfig>();
    table->SetName("GlobalGameConfig");
    table->CoreBigLevelRequiredLevel = {10, 25};
    table->ExtraBigLevelRequiredLevelInterval = 10;
    auto settings = std::make_shared<BigLevelSettings>();
    settings->IsEnabled = enabled;
    auto service = std::make_shared<BigLevelService>(settings, side.levels, std::move(configs), table);
    service->Initialize();
    return service;
}

// The first descendant of `root` named `name`, depth first; null when there is none.
inline engine::GameObject* FindChild(engine::GameObject& root, const std::string& name) {
    for (engine::GameObject* child : root.Children()) {
        if (child->Name() == name) {
            return child;
        }
        if (auto* found = FindChild(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace meta::testing
