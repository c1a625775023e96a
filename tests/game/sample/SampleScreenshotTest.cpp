// The sample scene rendered offscreen at the window's size and saved as PNG: the picture, a pet,
// the button and the title text are where they belong in the file, and taps through the input
// state reach a pet and the button, which opens the welcome popup through the UI manager.
#include <gtest/gtest.h>

#define STBI_NO_STDIO
#include <stb/stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/assets/AssetTypes.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/Player.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "engine/world/SpriteRenderer.h"
#include "game/sample/SampleScene.h"

namespace game {
namespace {

using namespace engine;

constexpr int W = 540;
constexpr int H = 1200;

struct Png {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    // x, y in screen pixels from the bottom-left.
    std::array<int, 3> At(int x, int y) const {
        std::size_t i = (static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width) +
                         static_cast<std::size_t>(x)) *
                        4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
};

::testing::AssertionResult Near(std::array<int, 3> actual, Color expected, int tolerance = 6) {
    int e[3] = {static_cast<int>(expected.r * 255 + 0.5f), static_cast<int>(expected.g * 255 + 0.5f),
                static_cast<int>(expected.b * 255 + 0.5f)};
    for (int i = 0; i < 3; ++i) {
        if (std::abs(actual[static_cast<std::size_t>(i)] - e[i]) > tolerance) {
            return ::testing::AssertionFailure() << actual[0] << "," << actual[1] << "," << actual[2]
                                                 << " is not " << e[0] << "," << e[1] << "," << e[2];
        }
    }
    return ::testing::AssertionSuccess();
}

class SampleScreenshotTest : public ::testing::Test {
protected:
    Player player;
    OffscreenRenderer output{W, H};
    FrameRenderer frame{output};
    AudioManager audio;
    SampleScene scene;
    std::string folder;

    void SetUp() override {
        const char* data = std::getenv("QUILLORY_DATA_DIR");
        folder = data != nullptr ? data : std::filesystem::temp_directory_path().string();
        std::filesystem::create_directories(folder);
        Screen::SetResolution(W, H);
        FrameRenderer::InstallTextMeasurer();
        SampleScene::RegisterSounds(audio);
        scene.Build(&audio);
        frame.AttachToLoop();
        player.StepFrames(3);
    }
    void TearDown() override {
        Text::SetMeasurer(nullptr);
        Screen::Reset();
    }

    Png Shot(const std::string& name) {
        std::string path = folder + "/" + name;
        EXPECT_TRUE(output.SavePng(path));
        Png png;
        int channels = 0;
        std::ifstream in(path, std::ios::binary);
        std::vector<stbi_uc> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        stbi_uc* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &png.width,
                                              &png.height, &channels, 4);
        if (data == nullptr) {
            ADD_FAILURE() << "Failed to read " << path;
            return png;
        }
        png.rgba.assign(data, data + static_cast<std::size_t>(png.width) * png.height * 4);
        stbi_image_free(data);
        return png;
    }

    Vector2 ScreenOf(const SpriteRenderer& sr) const {
        Vector3 p = scene.camera->WorldToScreenPoint(sr.GetTransform().Position());
        return {p.x, p.y};
    }
};

TEST_F(SampleScreenshotTest, ScreenshotShowsPictureSpriteButtonAndText) {
    Png png = Shot("sample.png");
    ASSERT_EQ(png.width, W);
    ASSERT_EQ(png.height, H);

    // The picture: the sky below the title bar shows the picture's own texel there.
    Vector3 world = scene.camera->ScreenToWorldPoint({60, 1000, 10});
    int tx = static_cast<int>((world.x / 20.0f + 0.5f) * scene.picture->width);
    int ty = static_cast<int>((0.5f - world.y / 40.0f) * scene.picture->height);
    const std::uint8_t* texel =
        &scene.picture->rgba[(static_cast<std::size_t>(ty) * scene.picture->width + tx) * 4];
    EXPECT_TRUE(Near(png.At(60, 1000), Color(texel[0] / 255.0f, texel[1] / 255.0f, texel[2] / 255.0f)));

    // A pet's body at its centre.
    Vector2 pet = ScreenOf(*scene.pets[0]);
    EXPECT_TRUE(Near(png.At(static_cast<int>(pet.x), static_cast<int>(pet.y)), {0.95f, 0.6f, 0.25f}));

    // The button's colour beside its label.
    EXPECT_TRUE(Near(png.At(150, 45), SampleScene::ButtonColor));

    // The title's glyphs: light pixels inside the dark bar.
    int light = 0;
    for (int y = 1112; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            light += png.At(x, y)[0] > 200 ? 1 : 0;
        }
    }
    EXPECT_GT(light, 300);
}

TEST_F(SampleScreenshotTest, TapsReachAPetAndTheButton) {
    Vector2 pet = ScreenOf(*scene.pets[1]);
    Input::Injected().Press(pet);
    player.StepFrame();
    Input::Injected().Release(pet);
    player.StepFrames(2);
    EXPECT_EQ(scene.found, 1);
    EXPECT_EQ(scene.title->GetText(), "Pets found: 1/5");

    EXPECT_FALSE(scene.PopupShown());
    Input::Injected().Press({270, 72});
    player.StepFrame();
    Input::Injected().Release({270, 72});
    for (int i = 0; i < 60 && !scene.PopupShown(); ++i) {
        player.StepFrame();  // the popup's template loads, then it fades in
    }
    ASSERT_TRUE(scene.PopupShown());
    player.StepFrame();
    Png png = Shot("popup.png");
    EXPECT_TRUE(Near(png.At(70, 520), {0.98f, 0.95f, 0.88f}));

    Input::Injected().Press({270, 510});  // the popup's close button
    player.StepFrame();
    Input::Injected().Release({270, 510});
    player.StepFrames(20);
    EXPECT_FALSE(scene.PopupShown());
    png = Shot("closed.png");
    EXPECT_FALSE(Near(png.At(70, 520), {0.98f, 0.95f, 0.88f}));
}

}  // namespace
}  // namespace game
