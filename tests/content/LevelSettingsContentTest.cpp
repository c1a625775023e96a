// The shipped level settings as the game loads them: the input settings and the preloading
// settings of remote level content.
#include <gtest/gtest.h>

#include "level/config/InputConfig.h"
#include "level/content/RemoteContentSettings.h"
#include "tests/engine/assets/ContentFixture.h"

namespace {

// Loads each settings asset by its key and compares its fields with the authored values, so
// retuning the content means updating the numbers here. SetUp registers both content types after
// the shared set-up and before any load, so that the loads can build these types.
class LevelSettingsContentTest : public contenttest::ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        level::InputConfig::RegisterContentType();
        level::RemoteContentSettings::RegisterContentType();
    }
};

TEST_F(LevelSettingsContentTest, InputConfig) {
    auto input = engine::Assets::LoadAssetAsync<level::InputConfig>("InputConfig").WaitForCompletion();
    ASSERT_NE(input, nullptr);
    EXPECT_FLOAT_EQ(input->dragInertia, 0.2f);
    EXPECT_EQ(input->MissClickTemplateKey(), "MissClickVfx");
    EXPECT_FLOAT_EQ(input->DragThreshold, 10.0f);
    EXPECT_FLOAT_EQ(input->ClickThreshold, 50.0f);
    EXPECT_EQ(input->missClickAttempts, 1);
    EXPECT_FLOAT_EQ(input->missClickTimeoutSeconds, 3.0f);
    // The label belongs to the catalog entry and not to the asset, so the field checks above would
    // not notice if it were lost.
    EXPECT_TRUE(engine::Assets::Catalog().Find("InputConfig")->HasLabel("Balance"));
}

TEST_F(LevelSettingsContentTest, RemoteContentSettings) {
    auto settings = engine::Assets::LoadAssetAsync<level::RemoteContentSettings>("RemoteContentSettings")
                        .WaitForCompletion();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->PreloadCount(), 10);
    EXPECT_FALSE(settings->CanLoadBeforeTutorialEnd());
    EXPECT_EQ(settings->LoggingLevel(), level::LogLevel::Warning);
}

}  // namespace
