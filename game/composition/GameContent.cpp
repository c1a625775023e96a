#include "game/composition/GameContent.h"

#include "app/shell/BootScene.h"
#include "game/composition/ApplicationScopeTemplate.h"
#include "game/placeholders/PlaceholderGameScene.h"

namespace game {

void GameContent::RegisterScenes() {
    app::BootScene::Register(ApplicationScopeTemplate::Create());
    PlaceholderGameScene::Register();
}

}  // namespace game
