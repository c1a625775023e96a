/*
 * Registers GameEntry as a singleton behind app::IGameEntry, so the shell depends only on the
 * interface.
 */
#include "level/states/GameStatesInstaller.h"

#include "engine/di/ContainerBuilder.h"
#include "level/states/GameEntry.h"

namespace level {

void GameStatesInstaller::Configure(engine::ContainerBuilder& builder) {
    builder.Register<GameEntry>(engine::Lifetime::Singleton).As<app::IGameEntry>();
}

}  // namespace level
