// Sets the engine's target frame rate from its settings when the container starts it.
#pragma once

#include <memory>

#include "app/shell/FpsSettings.h"
#include "engine/base/TypeName.h"
#include "engine/di/EntryPoints.h"
#include "engine/di/Inject.h"

namespace app {

class FpsService : public engine::IStartable {
public:
    ENGINE_TYPE_NAME(FpsService)
    using Inject = engine::Inject<FpsSettings>;
    explicit FpsService(std::shared_ptr<FpsSettings> settings);
    void Start() override;

private:
    std::shared_ptr<FpsSettings> settings_;
};

}  // namespace app
