// The lobby's big-level views as shipped, through the real UI manager on the headless player: the
// lobby screen carries the big-level button (locked look with the required level, open look, the
// mark) and its toast, which a tap on the locked button shows and which hides by itself; a tap on
// the open button opens the big level's card.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "framework/commands/CommandInstaller.h"
#include "level/popups/LobbyScreen.h"
#include "level/scene/GameViews.h"
#include "meta/biglevels/BigLevelService.h"
#include "meta/lobby/BigLevelStartPopup.h"
#include "meta/lobby/LobbyTemplates.h"
#include "meta/lobby/WarningWidget.h"
#include "tests/meta/biglevels/BigLevelTestSupport.h"
#include "tests/meta/reward/MetaUiFixture.h"

namespace meta {
namespace {

using testing::FindChild;

class LobbyViewsTest : public testing::MetaUiTest {
protected:
    void SetUp() override {
        level::GameViews::Register();
        LobbyTemplates::Register();
        MetaUiTest::SetUp();
        commands = &engine::GameObject::Create("Commands").AddComponent<framework::CommandInstaller>();
    }
    void TearDown() override {
        if (service) {
            service->Dispose();
        }
        MetaUiTest::TearDown();
    }
    std::vector<std::string> Templates() const override { return {"LobbyScreen", "BigLevelStartPopup"}; }
    void Configure(engine::ContainerBuilder& builder) override {
        builder.RegisterInstance(side.variables).As<framework::IProgressVariables>();
        builder.RegisterInstance(service).As<IBigLevelService>();
        commands->Configure(builder);
    }
    BigLevelButtonWidget& ShowLobby(std::int32_t regular, std::int32_t big) {
        service = testing::StartBigLevels(side, configs, regular, big);
        configs->Answer(0);
        BuildScope();
        manager = Resolve<ui::IUIManager>();
        auto shown = manager->ShowScreenAsync<level::LobbyScreen>();
        EXPECT_TRUE(Await(shown));
        screen = &shown.GetResult()->GetGameObject();
        return *screen->GetComponentInChildren<BigLevelButtonWidget>();
    }
    bool Active(const char* name) { return FindChild(*screen, name)->ActiveInHierarchy(); }
    float ToastAlpha() {
        return FindChild(*screen, "WarningWidget")->GetComponent<engine::CanvasGroup>()->Alpha();
    }

    testing::PlayerSide side;
    std::shared_ptr<testing::TestConfigs> configs = std::make_shared<testing::TestConfigs>();
    std::shared_ptr<BigLevelService> service;
    framework::CommandInstaller* commands = nullptr;
    engine::GameObject* screen = nullptr;
};

// The button's centre on the 1080 x 2400 screen, from the bottom left.
constexpr engine::Vector2 BUTTON{170, 900};

TEST_F(LobbyViewsTest, ALockedButtonShowsTheLevelAndATapShowsTheToastForAWhile) {
    BigLevelButtonWidget& button = ShowLobby(20, 1);
    Step(2);
    EXPECT_TRUE(Active("Locked"));
    EXPECT_FALSE(Active("Open"));
    EXPECT_FALSE(Active("Mark"));
    EXPECT_EQ(FindChild(*screen, "Required Level")->GetComponent<engine::Text>()->GetText(), "25");
    EXPECT_EQ(ToastAlpha(), 0.0f);

    Tap(BUTTON);
    Step(30);
    EXPECT_EQ(ToastAlpha(), 1.0f) << "shown";
    Step(60);
    EXPECT_EQ(ToastAlpha(), 1.0f) << "still shown a second later";
    Step(120);
    EXPECT_EQ(ToastAlpha(), 0.0f) << "hidden by itself";
    EXPECT_EQ(side.variables->GetInt(BigLevelButtonWidget::LAST_OPENED_BIG_LEVEL_INDEX_KEY, -1), 1);
    (void)button;
}

TEST_F(LobbyViewsTest, AnOpenButtonOpensTheBigLevelsCard) {
    BigLevelButtonWidget& button = ShowLobby(24, 1);
    button.UpdateUI();  // as the next-level popup's borders start
    Step(120);
    EXPECT_TRUE(Active("Open"));
    EXPECT_FALSE(Active("Locked"));
    EXPECT_TRUE(Active("Mark"));
    Tap(BUTTON);
    Step(30);
    BigLevelStartPopup* card = nullptr;
    ASSERT_TRUE(manager->TryGetPopup(card));
    EXPECT_TRUE(card->IsActive());
    EXPECT_EQ(card->LevelNameKey().Value(), "big_level_1_name");
    EXPECT_EQ(ToastAlpha(), 0.0f);
    EXPECT_FALSE(Active("Mark"));
}

}  // namespace
}  // namespace meta
