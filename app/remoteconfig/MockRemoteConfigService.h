// A remote configuration that answers every lookup with the caller's default; for tests and tools.
#pragma once

#include "app/remoteconfig/IRemoteConfigService.h"

namespace app {

// Holds no values and ignores the keys. `FindText` returning nothing is what makes the inherited
// `GetJson` hand back its default without parsing.
class MockRemoteConfigService : public IRemoteConfigService {
public:
    ENGINE_TYPE_NAME(MockRemoteConfigService)
    bool IsInitialized() const override { return initialized_; }
    // Returns a finished task, so a caller awaiting it goes straight on; lookups answer the same
    // before and after.
    engine::Task<> Initialize() override {
        initialized_ = true;
        return engine::Task<>::CompletedTask();
    }
    bool GetBool(const std::string&, bool defaultValue) override { return defaultValue; }
    std::string GetString(const std::string&, const std::string& defaultValue) override {
        return defaultValue;
    }
    std::int32_t GetInt(const std::string&, std::int32_t defaultValue) override { return defaultValue; }
    std::optional<std::string> FindText(const std::string&) override { return std::nullopt; }

private:
    bool initialized_ = false;
};

}  // namespace app
