// Stands in for the analytics service until analytics exists: it starts at once, drops every
// event it is sent and keeps the last value of each user property in memory (nothing is sent).
#pragma once

#include <map>
#include <memory>
#include <string>

#include "analytics/contracts/IAnalyticService.h"
#include "analytics/contracts/IUserPropertySetter.h"
#include "engine/base/TypeName.h"
#include "framework/di/ComponentInstaller.h"

namespace game {

class PlaceholderAnalyticService : public analytics::IAnalyticService, public analytics::IUserPropertySetter {
public:
    ENGINE_TYPE_NAME(PlaceholderAnalyticService)
    using Interfaces = engine::Interfaces<analytics::IAnalyticService, analytics::IAnalyticEventSender,
                                          analytics::IUserPropertySetter>;
    void SendAnalyticEvent(std::shared_ptr<analytics::IAnalyticEvent> event) override { (void)event; }
    engine::Task<> Initialize() override { return engine::Task<>::CompletedTask(); }
    void SetUserProperty(std::shared_ptr<analytics::IUserProperty> property) override {
        if (property != nullptr) {
            userProperties_[property->Name()] = property->Value();
        }
    }
    // The last value set for each property name.
    const std::map<std::string, std::string>& UserProperties() const { return userProperties_; }

private:
    std::map<std::string, std::string> userProperties_;
};

// Registers the stand-in in the application scope, where the analytics installer will go.
class PlaceholderAnalyticInstaller : public framework::ComponentInstaller {
    ENGINE_TYPE_NAME(PlaceholderAnalyticInstaller)
public:
    void Configure(engine::ContainerBuilder& builder) override;
};

}  // namespace game
