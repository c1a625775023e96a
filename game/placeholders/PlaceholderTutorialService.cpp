#include "game/placeholders/PlaceholderTutorialService.h"

#include "engine/di/Lifetime.h"

namespace game {

void PlaceholderTutorialInstaller::Configure(engine::ContainerBuilder& builder) {
    builder.Register<PlaceholderTutorialService>(engine::Lifetime::Singleton)
        .As<tutorial::ITutorialService>();
}

}  // namespace game
