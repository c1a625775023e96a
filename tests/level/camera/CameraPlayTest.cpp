// The camera rig played with injected input on the headless player: drags far past every edge keep
// the view inside the level and its paddings at every frame, a Ctrl-drag pinches, the wheel zooms,
// a drag that starts on a button moves nothing, the drag gate counts, and a frame drawn after
// panning into a corner shows the picture's corner at the usable area's corner.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "CameraTestSupport.h"
#include "engine/assets/AssetTypes.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerInputModule.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/SpriteRenderer.h"
#include "level/camera/CameraModel.h"

namespace level {
namespace {

constexpr float LevelSize = 10.24f;
constexpr std::array<std::uint8_t, 4> Grey{128, 128, 128, 255};
constexpr std::array<std::uint8_t, 4> Red{255, 0, 0, 255};
constexpr std::array<std::uint8_t, 4> Green{0, 255, 0, 255};

// A square picture of the level's size: grey, with a red bottom-left and a green top-right texel.
void MakePicture() {
    constexpr int texels = 32;
    auto texture = std::make_shared<engine::Texture2D>();
    texture->width = texture->height = texels;
    for (int row = 0; row < texels; ++row) {  // top row first
        for (int col = 0; col < texels; ++col) {
            const auto& c = row == texels - 1 && col == 0   ? Red
                            : row == 0 && col == texels - 1 ? Green
                                                            : Grey;
            texture->rgba.insert(texture->rgba.end(), c.begin(), c.end());
        }
    }
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->texture = texture;
    sprite->rect = engine::Rect(0, 0, texels, texels);
    sprite->pixelsPerUnit = texels / LevelSize;
    engine::GameObject::Create("Level Picture").AddComponent<engine::SpriteRenderer>().SetSprite(sprite);
}

class CameraPlayTest : public CameraTest {
protected:
    void SetUp() override {
        CameraTest::SetUp();
        auto& events = engine::GameObject::Create("EventSystem");
        events.AddComponent<engine::EventSystem>();
        events.AddComponent<engine::PointerInputModule>();
        MakePicture();
    }
    void TearDown() override {
        model.reset();  // the scope disposes its services before the player stops
        CameraTest::TearDown();
    }

    // Safe area below a top notch, a banner that can show, the model started and the level fitted.
    void StartLevel(int notch, float bannerHeight) {
        int w = engine::Screen::Width();
        int h = engine::Screen::Height();
        engine::Screen::SetSafeArea({0, 0, static_cast<float>(w), static_cast<float>(h - notch)});
        banner = std::make_shared<TestBanner>();
        banner->canShow = true;
        banner->height = bannerHeight;
        screen = std::make_shared<ScreenUtilsHelper>(banner);
        model = std::make_unique<CameraModel>(std::make_shared<InputConfig>(), screen);
        model->Start();
        Step();
        model->InitializeCamera({LevelSize, LevelSize});
        Step();
    }

    // The view's world edges against the level's, each widened by its padding.
    void ExpectViewInside() const {
        engine::Vector3 lo = Cam().ViewportToWorldPoint({0, 0, 10});
        engine::Vector3 hi = Cam().ViewportToWorldPoint({1, 1, 10});
        float s = Cam().OrthographicSize();
        const RectOffsetFloat& p = Constraint().Paddings();
        constexpr float eps = 1e-3f;
        EXPECT_GE(lo.x, Plane().MinX - s * p.left - eps);
        EXPECT_LE(hi.x, Plane().MaxX + s * p.right + eps);
        EXPECT_GE(lo.y, Plane().MinY - s * p.bottom - eps);
        EXPECT_LE(hi.y, Plane().MaxY + s * p.top + eps);
    }

    // A one-finger drag from `from` by `step` pixels per frame, checked at every frame.
    void Drag(engine::Vector2 from, engine::Vector2 step, int frames) {
        engine::Vector2 at = from;
        In().Press(at);
        Step();
        for (int i = 0; i < frames; ++i) {
            at += step;
            In().MoveMouse(at);
            Step();
            ExpectViewInside();
        }
        In().Release(at);
        Step();
        ExpectViewInside();
    }

    // A Ctrl-drag whose mirrored finger goes from 200 to 400 pixels away: a pinch that halves the zoom.
    void CtrlDragSpreadingTwice() {
        In().KeyDown(engine::KeyCode::LeftControl);
        In().Press({540 + 100, 1200});
        Step();
        In().MoveMouse({540 + 200, 1200});
        Step();
        In().Release({540 + 200, 1200});
        In().KeyUp(engine::KeyCode::LeftControl);
        Step();
    }

    std::shared_ptr<TestBanner> banner;
    std::shared_ptr<ScreenUtilsHelper> screen;
    std::unique_ptr<CameraModel> model;
};

TEST_F(CameraPlayTest, DragsFarPastEveryEdgeKeepTheViewInside) {
    StartLevel(100, 150.0f);
    rig->SetZoom(3.0f);  // room on both axes
    Step();
    struct Row {
        const char* edge;
        engine::Vector2 step;  // the finger's; the camera moves the other way
        bool horizontal;
        float expected;
    };
    float s = 3.0f;
    float a = 1080.0f / 2400.0f;
    const Row rows[] = {
        {"left", {150, 0}, true, -5.12f + s * a},
        {"right", {-150, 0}, true, 5.12f - s * a},
        {"bottom", {0, 300}, false, -5.12f + s - s * 0.125f},
        {"top", {0, -300}, false, 5.12f - s + s * (100.0f * 2 / 2400)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.edge);
        engine::Vector2 from{540.0f - row.step.x * 3, 1200.0f - row.step.y * 3};
        for (int drag = 0; drag < 4; ++drag) {
            Drag(from, row.step, 6);
        }
        EXPECT_NEAR(row.horizontal ? CamPos().x : CamPos().y, row.expected, 1e-3f);
    }
    EXPECT_NEAR(model->Position().y, CamPos().y, 1e-6f);
}

TEST_F(CameraPlayTest, CtrlDragPinchesAndTheWheelZooms) {
    StartLevel(0, 0.0f);
    CtrlDragSpreadingTwice();
    EXPECT_NEAR(rig->Zoom(), 2.56f, 1e-4f);
    EXPECT_NEAR(model->Zoom().Value(), 2.56f, 1e-4f);

    In().Wheel(-2.0f);  // scrolling down zooms out
    Step();
    EXPECT_NEAR(rig->Zoom(), 3.06f, 1e-4f);

    rig->DisableZoom();
    CtrlDragSpreadingTwice();
    EXPECT_NEAR(rig->Zoom(), 3.06f, 1e-4f) << "the zoom gate stops the pinch";
    In().Wheel(1.0f);
    Step();
    EXPECT_NEAR(rig->Zoom(), 2.81f, 1e-4f) << "but not the wheel";
}

TEST_F(CameraPlayTest, ADragThatStartsOnAButtonMovesNothing) {
    auto& canvasObject = engine::GameObject::Create("HUD");
    canvasObject.AddComponent<engine::Canvas>();
    canvasObject.AddComponent<engine::CanvasScaler>();
    canvasObject.AddComponent<engine::GraphicRaycaster>();
    auto& buttonObject = engine::GameObject::Create("Booster", &canvasObject);
    engine::RectTransform::Of(buttonObject).SetFixed({0.5f, 0.0f}, {400, 300}, {0, 400});
    auto& image = buttonObject.AddComponent<engine::Image>();
    buttonObject.AddComponent<engine::Button>().SetTargetGraphic(&image);
    StartLevel(0, 0.0f);
    rig->SetZoom(3.0f);
    Step();

    engine::Vector3 before = CamPos();
    Drag({540, 400}, {60, 60}, 5);
    EXPECT_EQ(CamPos(), before);
    In().MoveMouse({540, 400});
    In().Wheel(3.0f);
    Step();
    EXPECT_FLOAT_EQ(rig->Zoom(), 3.0f) << "the wheel over the button";

    Drag({540, 1200}, {60, 60}, 5);
    EXPECT_NE(CamPos(), before) << "the same drag on the level moves it";
}

TEST_F(CameraPlayTest, TwoDragDisablesNeedTwoEnables) {
    StartLevel(0, 0.0f);
    rig->SetZoom(3.0f);
    Step();
    rig->DisableDrag();
    rig->DisableDrag();
    engine::Vector3 before = CamPos();
    Drag({540, 1200}, {-60, 0}, 5);
    rig->EnableDrag();
    Drag({540, 1200}, {-60, 0}, 5);
    EXPECT_EQ(CamPos(), before);
    rig->EnableDrag();
    Drag({540, 1200}, {-60, 0}, 5);
    EXPECT_GT(CamPos().x, before.x);
}

TEST_F(CameraPlayTest, PanningIntoACornerShowsThePicturesCornerAtTheUsableAreasCorner) {
    constexpr int W = 270;
    constexpr int H = 600;
    constexpr int notch = 25;
    constexpr int bannerPixels = 60;
    engine::Screen::SetResolution(W, H);
    engine::OffscreenRenderer output(W, H);
    engine::FrameRenderer frame(output);
    frame.SetClearColor(engine::Color::Black());
    StartLevel(notch, static_cast<float>(bannerPixels));

    auto pixel = [&](const std::vector<std::uint8_t>& pixels, int x, int y) {  // y from the bottom
        std::size_t i = (static_cast<std::size_t>(H - 1 - y) * W + static_cast<std::size_t>(x)) * 4;
        return std::array<std::uint8_t, 4>{pixels[i], pixels[i + 1], pixels[i + 2], 255};
    };

    for (int drag = 0; drag < 2; ++drag) {  // the finger goes up and right: the view goes to the bottom-left
        Drag({20, 60}, {40, 100}, 5);
    }
    frame.RenderFrame();
    std::vector<std::uint8_t> pixels = output.ReadPixels();
    EXPECT_EQ(pixel(pixels, 0, bannerPixels), Red) << "the corner sits on the banner's top";
    EXPECT_EQ(pixel(pixels, 0, bannerPixels - 1), (std::array<std::uint8_t, 4>{0, 0, 0, 255}));
    EXPECT_EQ(pixel(pixels, 30, bannerPixels + 30), Grey);

    for (int drag = 0; drag < 2; ++drag) {
        Drag({250, 540}, {-40, -100}, 5);
    }
    frame.RenderFrame();
    pixels = output.ReadPixels();
    EXPECT_EQ(pixel(pixels, W - 1, H - notch - 1), Green) << "the corner sits under the notch";
    EXPECT_EQ(pixel(pixels, W - 1, H - notch), (std::array<std::uint8_t, 4>{0, 0, 0, 255}));
}

}  // namespace
}  // namespace level
