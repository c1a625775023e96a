// The level bot on every shipped level, headless, from the generated content folder: each level is
// loaded by the load command under the game scene's scope, and the bot finds all its pets through
// the input path (one-finger drags, wheel zoom, taps), each tap finding exactly its pet in the
// frame of the release, plus one background tap that finds nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/messaging/ISubscriber.h"
#include "game/autoplay/LevelBot.h"
#include "level/model/ILevelModel.h"
#include "tests/content/levels/ShippedLevelScene.h"
#include "tests/engine/assets/ContentFixture.h"

namespace {

using level::LevelType;
using shippedlevels::ShippedLevelScene;

// Regular levels 0 to 23 and big levels 0 to 2, as the level table lists them.
constexpr int kRegularLevels = 24;
constexpr int kBigLevels = 3;

class LevelBotTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Input::Reset();
        sink_ = engine::Log::AddSink([this](const engine::LogEntry& entry) {
            if (entry.type == engine::LogType::Error || entry.type == engine::LogType::Exception) {
                errors.push_back(entry.message);
            }
        });
        auto settings = engine::ContentSettings::ForFolder(QUILLORY_GENERATED_CONTENT);
        settings.cacheFolder = contenttest::FreshFolder("cache-" + contenttest::TestName());
        scene = std::make_unique<ShippedLevelScene>(player, settings);
        ASSERT_NE(scene->container, nullptr);
    }
    void TearDown() override {
        scene.reset();
        engine::Log::RemoveSink(sink_);
    }

    // Plays the loaded level with the bot for at most `maxFrames`; the bot's failure, or empty.
    std::string Play(game::BotCounts& counts, int maxFrames) {
        game::LevelBot bot(scene->container->Resolve<level::ILevelModel>(),
                           scene->container->Resolve<engine::ISubscriber<level::ItemClickedMsg>>(),
                           {0.0f, 0.0f, static_cast<float>(shippedlevels::ScreenWidth),
                            static_cast<float>(shippedlevels::ScreenHeight)},
                           true);
        for (int frame = 0; frame < maxFrames && !bot.Finished(); ++frame) {
            bot.BeforeFrame(engine::Input::Injected());
            player.StepFrame();
            bot.AfterFrame();
        }
        counts = bot.Counts();
        return bot.Finished() ? bot.Failure() : "the bot did not finish";
    }

    engine::Player player;
    std::unique_ptr<ShippedLevelScene> scene;
    std::vector<std::string> errors;

private:
    engine::Log::SinkId sink_ = 0;
};

class LevelBotCaseTest : public LevelBotTest,
                         public ::testing::WithParamInterface<std::pair<LevelType, int>> {};

TEST_P(LevelBotCaseTest, TheBotFindsEveryPetOfTheLevel) {
    const auto [type, index] = GetParam();
    ASSERT_TRUE(scene->PreloadAndLoad(type, index));
    auto model = scene->container->Resolve<level::ILevelModel>();
    game::BotCounts counts;
    const int pets = static_cast<int>(model->Items().size());
    EXPECT_EQ(Play(counts, pets * game::LevelBot::FramesPerPet), "");
    EXPECT_EQ(counts.taps, pets);
    EXPECT_EQ(counts.misses, 1);
    for (const auto& item : model->Items()) {
        EXPECT_TRUE(item->IsFound().Value()) << "pet " << item->Id();
    }
    EXPECT_EQ(errors, std::vector<std::string>{});
}

std::vector<std::pair<LevelType, int>> ShippedLevels() {
    std::vector<std::pair<LevelType, int>> levels;
    for (int i = 0; i < kRegularLevels; ++i) {
        levels.emplace_back(LevelType::Regular, i);
    }
    for (int i = 0; i < kBigLevels; ++i) {
        levels.emplace_back(LevelType::Big, i);
    }
    return levels;
}

INSTANTIATE_TEST_SUITE_P(Shipped, LevelBotCaseTest, ::testing::ValuesIn(ShippedLevels()),
                         [](const ::testing::TestParamInfo<std::pair<LevelType, int>>& info) {
                             return level::LevelConfigExtensions::GetLevelName(info.param.first,
                                                                               info.param.second);
                         });

}  // namespace
