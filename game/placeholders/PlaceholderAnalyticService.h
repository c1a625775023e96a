// Stands in for the analytics service until analytics exists: it starts at once and drops every
// event it is sent.
#pragma once

#include <memory>

#include "analytics/contracts/IAnalyticService.h"
#include "engine/base/TypeName.h"
#include "framework/di/ComponentInstaller.h"

namespace game {

class PlaceholderAnalyticService : public analytics::IAnalyticService {
public:
    ENGINE_TYPE_NAME(PlaceholderAnalyticService)
    using Interfaces = engine::Interfaces<analytics::IAnalyticService, analytics::IAnalyticEventSender>;
    void SendAnalyticEvent(std::shared_ptr<analytics::IAnalyticEvent> event) override { (void)event; }
    engine::Task<> Initialize() override { return engine::Task<>::CompletedTask(); }
};

// Registers the stand-in in the application scope, where the analytics installer will go.
class PlaceholderAnalyticInstaller : public framework::ComponentInstaller {
    ENGINE_TYPE_NAME(PlaceholderAnalyticInstaller)
public:
    void Configure(engine::ContainerBuilder& builder) override;
};

}  // namespace game
