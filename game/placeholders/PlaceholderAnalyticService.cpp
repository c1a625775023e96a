#include "game/placeholders/PlaceholderAnalyticService.h"

#include "engine/di/Lifetime.h"

namespace game {

void PlaceholderAnalyticInstaller::Configure(engine::ContainerBuilder& builder) {
    builder.Register<PlaceholderAnalyticService>(engine::Lifetime::Singleton).AsImplementedInterfaces();
}

}  // namespace game
