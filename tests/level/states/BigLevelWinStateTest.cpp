// The big-level win state with the real level model, booster stock, state machine and the shipped
// reward popup: the reward is paid before anything shows, collecting adds nothing more, a watched
// double pays it once more and a failed one nothing, an unanswered popup keeps what was paid, and
// the reward is the one of the level just won even when the lobby already shows the next big level.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ads/contracts/IAdvertisementService.h"
#include "engine/assets/Assets.h"
#include "level/states/BigLevelWinState.h"
#include "level/states/LobbyState.h"
#include "meta/biglevels/BigLevelTemplates.h"
#include "meta/biglevels/BigLevelWinPopup.h"
#include "meta/biglevels/IBigLevelService.h"
#include "meta/boosters/BoostersService.h"
#include "tests/level/support/GameStatesFixture.h"
#include "tests/meta/reward/RewardTestSupport.h"

namespace level {
namespace {

// The lobby's display of the next big level; only its config matters here.
class TestBigLevels final : public meta::IBigLevelService {
public:
    const engine::IReadOnlyReactiveProperty<ConfigPointer>& DisplayLevelData() const override {
        return display;
    }
    const engine::IReadOnlyReactiveProperty<bool>& IsDisplayLevelAvailable() const override { return flag_; }
    const engine::IReadOnlyReactiveProperty<bool>& IsStartLevelAvailable() const override { return flag_; }
    const engine::IReadOnlyReactiveProperty<bool>& IsStartLevelChanged() const override { return flag_; }
    const engine::IReadOnlyReactiveProperty<std::int32_t>& RequireLevelToStart() const override {
        return required_;
    }
    engine::ReactiveProperty<ConfigPointer> display;

private:
    engine::ReactiveProperty<bool> flag_{false};
    engine::ReactiveProperty<std::int32_t> required_{0};
};

struct WinServices {
    std::shared_ptr<meta::testing::TestAds> ads = std::make_shared<meta::testing::TestAds>();
    std::shared_ptr<TestBigLevels> bigLevels = std::make_shared<TestBigLevels>();
    std::shared_ptr<meta::BoostersService> boosters =
        std::make_shared<meta::BoostersService>(std::vector<std::shared_ptr<meta::IBoosterHandler>>{});
};

class WinTestInstaller : public framework::ComponentInstaller {
    ENGINE_TYPE_NAME(WinTestInstaller)
public:
    void Configure(engine::ContainerBuilder& builder) override {
        builder.RegisterInstance(services->ads).As<ads::IAdvertisementService>();
        builder.RegisterInstance(services->bigLevels).As<meta::IBigLevelService>();
        builder.RegisterInstance(services->boosters).As<meta::IBoostersService>();
    }
    WinServices* services = nullptr;
};

class BigLevelWinStateTest : public leveltest::GameStatesFixture {
protected:
    void SetUp() override {
        meta::BoosterData::RegisterContentType();
        BigLevelConfig::RegisterContentType();
        GameStatesFixture::SetUp();
        win.boosters->Initialize({});
    }
    std::vector<DataAsset> DataAssets() const override {
        return {
            {"MagnifierBoosterData", "BoosterData", R"({"boosterId": "Magnifier"})"},
            {"BoneBoosterData", "BoosterData", R"({"boosterId": "Bone"})"},
            {"BigLevel_0", "BigLevelConfig", R"({"rewardData": "MagnifierBoosterData", "rewardCount": 3})"},
            {"BigLevel_1", "BigLevelConfig", R"({"rewardData": "BoneBoosterData", "rewardCount": 2})"}};
    }
    void AddTemplates(std::vector<std::pair<std::string, Builder>>& templates) override {
        GameStatesFixture::AddTemplates(templates);
        templates.push_back({"BigLevelWinPopup", []() -> engine::GameObject& {
                                 return meta::BigLevelTemplates::BuildBigLevelWinPopup();
                             }});
    }
    void AddInstallers(engine::GameObject& scope) override {
        GameStatesFixture::AddInstallers(scope);
        scope.AddComponent<WinTestInstaller>().services = &win;
    }

    static std::shared_ptr<BigLevelConfig> Config(const char* key) {
        return engine::Assets::LoadAssetAsync<BigLevelConfig>(key).WaitForCompletion();
    }
    // The level model holds `won`, the lobby displays `shown`; then the big level is won.
    void Win(const std::shared_ptr<LevelConfig>& won, const char* shown = "BigLevel_1") {
        if (won != nullptr) {
            gameplay.model->Initialize(services.lines->bigData, won);
        }
        win.bigLevels->display.SetValue(Config(shown));
        Resolve<framework::IStateMachine>()->GoTo<BigLevelWinState>().Forget();
    }
    meta::BigLevelWinPopup* Popup() {
        meta::BigLevelWinPopup* popup = nullptr;
        for (int i = 0; i < 120 && !(Manager().TryGetPopup(popup) && popup->IsActive()); ++i) {
            player.StepFrame(1.0 / 60.0);
        }
        return popup != nullptr && popup->IsActive() ? popup : nullptr;
    }
    std::int32_t Stock(meta::BoosterId id) { return (*win.boosters)[id].Value(); }
    bool InLobby() {
        auto* lobby =
            dynamic_cast<LobbyState*>(Resolve<framework::IStateMachine>()->CurrentState().Value().get());
        return lobby != nullptr && lobby->Payload().LoadType == LobbyLoadType::BigLeveWin;
    }

    WinServices win;
};

TEST_F(BigLevelWinStateTest, PaysAtEntryAndOnceMoreOnlyForAWatchedDouble) {
    struct Row {
        const char* answer;
        std::int32_t magnifiers;
        bool lobby;
    };
    for (const Row& row : {Row{"none", 3, false}, Row{"collect", 3, true}, Row{"double watched", 6, true},
                           Row{"double failed", 3, false}}) {
        SCOPED_TRACE(row.answer);
        const std::int32_t before = Stock(meta::BoosterId::Magnifier);
        Win(Config("BigLevel_0"));
        EXPECT_EQ(Stock(meta::BoosterId::Magnifier), before + 3)
            << "paid at the entry, before the popup's show";

        meta::BigLevelWinPopup* popup = Popup();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->RewardCountText().Value(), "3");
        const std::string answer = row.answer;
        if (answer == "collect") {
            popup->ClickReward();
        } else if (answer != "none") {
            popup->ClickDoubleReward();
            win.ads->Finish(answer == "double watched");
        }
        StepSeconds(3.0);
        EXPECT_EQ(Stock(meta::BoosterId::Magnifier), before + row.magnifiers);
        EXPECT_EQ(Stock(meta::BoosterId::Bone), 0) << "the displayed next big level pays nothing";
        EXPECT_EQ(InLobby(), row.lobby);
        if (!row.lobby) {
            // Leaves the popup as a player would, for the next row.
            popup->ClickReward();
            StepSeconds(3.0);
            ASSERT_TRUE(InLobby());
        }
        StepSeconds(3.0);
    }
}

// Without a big level in the model (a fresh run that never loaded one) the displayed one is paid.
TEST_F(BigLevelWinStateTest, PaysTheDisplayedBigLevelOnlyWhenTheModelHoldsNone) {
    Win(nullptr, "BigLevel_1");
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(Stock(meta::BoosterId::Bone), 2);
    EXPECT_EQ(Stock(meta::BoosterId::Magnifier), 0);
}

}  // namespace
}  // namespace level
