// The shipped levels as the game plays them: the generated content folder, with its packages served
// over HTTP by a loopback server, under the game scene's scope. The load command brings a level in
// (from its package where it has one), the level builder makes a pet view for every pet the config
// asks for, and a tap at a pet's tap point from the layout finds exactly that pet.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/messaging/ISubscriber.h"
#include "level/model/ILevelModel.h"
#include "level/view/ItemClickedMsg.h"
#include "tests/content/levels/ShippedLevelScene.h"
#include "tests/engine/assets/ContentFixture.h"
#include "tests/engine/assets/LoopbackServer.h"

namespace {

namespace fs = std::filesystem;
using level::LevelType;
using shippedlevels::ShippedLevelScene;

class ShippedLevelTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Input::Reset();
        sink_ = engine::Log::AddSink([this](const engine::LogEntry& entry) {
            if (entry.type == engine::LogType::Error || entry.type == engine::LogType::Exception) {
                errors.push_back(entry.message);
            }
        });
        for (const auto& file : fs::directory_iterator(std::string(QUILLORY_GENERATED_CONTENT) + "/remote")) {
            server.Serve(file.path().filename().string(), engine::File::ReadAllBytes(file.path().string()));
        }
        auto settings = engine::ContentSettings::ForFolder(QUILLORY_GENERATED_CONTENT);
        settings.packageSource = server.BaseUrl();
        settings.cacheFolder = contenttest::FreshFolder("cache-" + contenttest::TestName());
        scene = std::make_unique<ShippedLevelScene>(player, settings);
        ASSERT_NE(scene->container, nullptr);
        clicks_ = scene->container->Resolve<engine::ISubscriber<level::ItemClickedMsg>>()->Subscribe(
            [this](const level::ItemClickedMsg& message) { clicked.push_back(message); });
    }

    void TearDown() override {
        clicks_.Dispose();
        scene.reset();
        engine::Log::RemoveSink(sink_);
    }

    engine::Player player;
    contenttest::LoopbackServer server;
    std::unique_ptr<ShippedLevelScene> scene;
    std::vector<level::ItemClickedMsg> clicked;
    std::vector<std::string> errors;

private:
    engine::Disposable clicks_;
    engine::Log::SinkId sink_ = 0;
};

struct Case {
    LevelType type;
    int index;
    bool packaged;
};

class ShippedLevelCaseTest : public ShippedLevelTest, public ::testing::WithParamInterface<Case> {};

// The first level ships with the game and needs no download; the third and a big level are
// preloaded as the game does ahead of play, from their packages over HTTP. Every pet of each is
// built, in id order, and found by a tap at its tap point with the camera zoomed in on it.
TEST_P(ShippedLevelCaseTest, LevelsLoadFromTheirPlacesAndEveryPetIsFoundByItsTap) {
    const Case c = GetParam();
    const std::string key = level::LevelConfigExtensions::GetLevelName(c.type, c.index);
    const std::string templateKey =
        (c.type == LevelType::Big ? "BigLevelTemplate_" : "LevelTemplate_") + std::to_string(c.index);
    EXPECT_EQ(engine::Assets::GetDownloadSizeAsync(templateKey).WaitForCompletion() > 0, c.packaged);
    ASSERT_TRUE(scene->PreloadAndLoad(c.type, c.index));
    EXPECT_EQ(engine::Assets::GetDownloadSizeAsync(templateKey).WaitForCompletion(), 0);
    EXPECT_EQ(server.Requests() > 0, c.packaged);

    const levelgen::Layout layout = ShippedLevelScene::ReadLayout(QUILLORY_CONTENT_DIR, key);
    auto model = scene->container->Resolve<level::ILevelModel>();
    const auto views = ShippedLevelScene::PetViews();
    ASSERT_EQ(views.size(), layout.pets.size());
    ASSERT_EQ(model->Items().size(), layout.pets.size());
    for (std::size_t id = 0; id < views.size(); ++id) {
        ASSERT_EQ(views[id]->Model()->Id(), static_cast<std::int32_t>(id));
    }

    for (const auto& pet : layout.pets) {
        clicked.clear();
        const engine::Vector3 tap = ShippedLevelScene::TapPoint(layout, pet);
        auto& camera = ShippedLevelScene::Camera();
        camera.SetZoom(1.0f);
        camera.ForceToPosition(tap);
        player.StepFrame();
        scene->TapAt(tap);
        ASSERT_EQ(clicked.size(), 1u) << "pet " << pet.id;
        EXPECT_EQ(clicked[0].ItemId(), pet.id);
        EXPECT_EQ(clicked[0].Source(), level::ItemClickedMsg::Actor::User);
        EXPECT_EQ(clicked[0].UserSwipe(), level::ItemClickedMsg::Swipe::NoSwipe);
    }
    for (const auto& item : model->Items()) {
        EXPECT_TRUE(item->IsFound().Value()) << "pet " << item->Id();
    }
    EXPECT_EQ(errors, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedLevelCaseTest,
                         ::testing::Values(Case{LevelType::Regular, 0, false},
                                           Case{LevelType::Regular, 2, true}, Case{LevelType::Big, 0, true}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return level::LevelConfigExtensions::GetLevelName(info.param.type,
                                                                               info.param.index);
                         });

}  // namespace
