// The lobby's big-level button in the real game scene: the shipped lobby screen, injected from the
// game scope with the big-level service its installer started, follows the saved level lines, and
// its card opens with the big level's texts.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/ContentTypes.h"
#include "engine/ui/Text.h"
#include "level/popups/LobbyScreen.h"
#include "level/save/ILevelProgressProvider.h"
#include "meta/lobby/BigLevelButtonWidget.h"
#include "meta/lobby/BigLevelStartPopup.h"
#include "meta/lobby/LobbyTemplates.h"
#include "tests/level/support/GameSceneFixture.h"
#include "tests/meta/biglevels/BigLevelTestSupport.h"

namespace meta {
namespace {

using testing::FindChild;

// Runs the lobby inside the game scene, so the button gets its services from the scene's scope.
// `ShowLobby` must run before `Active`, which searches under the `screen` it stores.
class LobbyInGameSceneTest : public level::testing::GameSceneFixture {
protected:
    void SetUp() override {
        LobbyTemplates::Register();
        // A bare object stands in for the big level's content, so the configs below can name a
        // level template without any level being built from real assets.
        engine::ContentTypes::RegisterBuilder("EmptyLevel",
                                              [](const engine::LoadContext&) -> engine::GameObject& {
                                                  return engine::GameObject::Create("EmptyLevel");
                                              });
        // The list is indexed by the big line: big level 1 requires level 12, which is the text
        // the test expects on the locked button.
        AddData("GlobalGameConfig", "GlobalGameConfig",
                {{"CoreBigLevelRequiredLevel", {5, 12, 20}}, {"ExtraBigLevelRequiredLevelInterval", 10}});
        AddData("BigLevelSettings", "BigLevelSettings", {{"IsEnabled", true}});
        // One config per entry of the required-level list, keyed 0 to 2. The index also goes into
        // the name key, so the card's text tells which big level was opened.
        for (int i = 0; i < 3; ++i) {
            AddData("BigLevel_" + std::to_string(i), "BigLevelConfig",
                    {{"PetsToFind", 3},
                     {"LevelTemplate", "EmptyLevel"},
                     {"localizeNameKey", "big_level_" + std::to_string(i) + "_name"}});
        }
        for (const char* key : {"LobbyScreen", "BigLevelStartPopup", "EmptyLevel"}) {
            AddTemplate(key);
        }
        // Comes last, after the builders, data and templates that the scene draws on are
        // registered.
        BuildScene("lobby-scene-content");
    }
    BigLevelButtonWidget& ShowLobby() {
        auto shown = Get<ui::IUIManager>()->ShowScreenAsync<level::LobbyScreen>();
        EXPECT_TRUE(StepUntil([&] { return shown.IsCompleted(); }));
        screen = &shown.GetResult()->GetGameObject();
        return *screen->GetComponentInChildren<BigLevelButtonWidget>();
    }
    void SetLines(std::int32_t regular, std::int32_t big) {
        auto lines = Get<level::ILevelProgressProvider>();
        lines->GetLevelData(level::LevelType::Big)->SetCurrentLevel(big);
        lines->GetLevelData(level::LevelType::Regular)->SetCurrentLevel(regular);
        StepSeconds(0.1);  // the config arrives
    }
    bool Active(const char* name) { return FindChild(*screen, name)->ActiveInHierarchy(); }

    engine::GameObject* screen = nullptr;
};

TEST_F(LobbyInGameSceneTest, TheButtonFollowsTheSavedLinesAndOpensTheCard) {
    SetLines(7, 1);
    BigLevelButtonWidget& button = ShowLobby();
    StepSeconds(0.1);
    EXPECT_TRUE(Active("Body"));
    EXPECT_TRUE(Active("Locked"));
    EXPECT_EQ(FindChild(*screen, "Required Level")->GetComponent<engine::Text>()->GetText(), "12");
    EXPECT_FALSE(Active("Mark"));

    SetLines(11, 1);
    button.UpdateUI();  // as the next-level popup's borders start
    StepSeconds(2.0);
    EXPECT_TRUE(Active("Open"));
    EXPECT_TRUE(Active("Mark"));
    button.ClickButton();
    BigLevelStartPopup* card = nullptr;
    // Opening takes frames, so this steps until the popup exists and is active. The assertion
    // stops the test before `card` could be used while null.
    ASSERT_TRUE(StepUntil([&] { return Get<ui::IUIManager>()->TryGetPopup(card) && card->IsActive(); }));
    EXPECT_EQ(card->LevelNameKey().Value(), "big_level_1_name");
    // Clicking the open button also clears the mark.
    EXPECT_FALSE(Active("Mark"));
}

}  // namespace
}  // namespace meta
