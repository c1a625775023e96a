/*
 * Registers a ready-made settings object, built with false for tutorials off, instead of a type to
 * construct.
 */
#include "game/placeholders/PlaceholderTutorialSettings.h"

#include <memory>

#include "engine/di/ContainerBuilder.h"
#include "tutorial/contracts/TutorialSettings.h"

namespace game {

void PlaceholderTutorialSettingsInstaller::Configure(engine::ContainerBuilder& builder) {
    builder.RegisterInstance(std::make_shared<tutorial::TutorialSettings>(false));
}

}  // namespace game
