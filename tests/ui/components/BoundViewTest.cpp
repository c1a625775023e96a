// A bound view on the headless player, rendered offscreen: a popup template whose binder
// controller binds a title through a format converter, a smooth slider fed by its binder and
// drawn by the view, an icon loaded by asset key and a close button that calls "CloseSelf" once
// its press animation has played. Shown through the UI manager; its values change on screen and
// a tap on the button closes it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/reactive/ReactiveProperty.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/ui/core/UIFixture.h"
#include "ui/binding/EventBinders.h"
#include "ui/binding/StringFormatConverter.h"
#include "ui/binding/UIBinderController.h"
#include "ui/binding/VornButtonBinder.h"
#include "ui/binding/VornSliderBinder.h"
#include "ui/components/AssetHaveIconView.h"
#include "ui/components/HaveIconBinder.h"
#include "ui/controls/SmoothSliderWithText.h"
#include "ui/controls/UIAnimationWaiter.h"

namespace uitest {
namespace {

// Any two of these colours differ by more than the 0.03 that Near allows in at least one channel,
// so a pixel check cannot mistake the track for the panel or the fill. Keep that distance when
// changing a value.
struct Palette {
    static constexpr engine::Color Panel{0.15f, 0.15f, 0.15f, 1.0f};
    static constexpr engine::Color Track{0.4f, 0.4f, 0.4f, 1.0f};
    static constexpr engine::Color Fill{0.2f, 0.8f, 0.2f, 1.0f};
    static constexpr engine::Color Title{1.0f, 1.0f, 1.0f, 1.0f};
};

// Only the small key is filled: the icon view asks for the small one unless it is told to use the
// large, and nothing in the template tells it to.
struct PetIcon : ui::IHaveIcon {
    explicit PetIcon(std::string key) : key(std::move(key)) {}
    std::optional<std::string> SmallIconKey() const override { return key; }
    std::optional<std::string> LargeIconKey() const override { return std::nullopt; }
    std::string key;
};

// The view model of the popup. Binders find its properties and its close method by the strings
// registered below, so each string must match a targetName set in BoundPopupTemplate; the compiler
// checks neither side.
class BoundPopup : public ui::UIPopup {
    ENGINE_TYPE_NAME(BoundPopup)

public:
    // The starting values are what the first half of the test expects: "5" becomes "x5", 3 of 10
    // becomes a ratio of 0.3, and the cat is the first icon.
    engine::ReactiveProperty<std::string> title{"5"};
    engine::ReactiveProperty<int> score{3};
    engine::ReactiveProperty<int> maxScore{10};
    engine::ReactiveProperty<ui::HaveIconValue> reward{std::make_shared<PetIcon>("PetIcon_Cat")};

    // The binder stores the values; the view decides when the slider shows them.
    void SetScore(int value) {
        // The order matters. Setting the property lets the slider's binder hand over the new
        // value, and the draw then shows it at once; drawing first would show the previous ratio.
        score.SetValue(value);
        Slider()->DrawWithoutAnimationWithText();
    }
    ui::SmoothSliderWithText* Slider() { return GetComponentInChildren<ui::SmoothSliderWithText>(); }

protected:
    void GatherObservableProperties() override {
        AddObservableProperty("Title", title);
        AddObservableProperty("Score", score);
        AddObservableProperty("MaxScore", maxScore);
        AddObservableProperty("Reward", reward);
    }
    void GatherBindableMethods() override {
        AddBindableMethod("CloseSelf", [this] { Close(); });
    }
    engine::Task<> OnShowStarted() override {
        // The binder only stores 3 and 10 in the slider control, so without this first draw the
        // popup would open without the 0.3 fill.
        Slider()->DrawWithoutAnimationWithText();
        return UIPopup::OnShowStarted();
    }
};

// Length of the fade that holds back the click: about 18 frames at 60 a second. The lower bound on
// frames at the end of the test depends on it.
constexpr float kPressSeconds = 0.3f;

// Places a child by a fixed size around an anchor point, which is given as a fraction of the
// parent's rectangle. Size and position are in reference units, so both are halved to get pixels.
engine::GameObject& Child(const char* name, engine::GameObject& parent, engine::Vector2 anchor,
                          engine::Vector2 size, engine::Vector2 position) {
    auto& object = engine::GameObject::Create(name, &parent);
    engine::RectTransform::Of(object).SetFixed(anchor, size, position);
    return object;
}

// Reference units are twice the test screen's pixels: the panel covers x 45..495, y 200..1000.
engine::GameObject& BoundPopupTemplate() {
    engine::GameObject& root = PopupTemplate<BoundPopup>("BoundPopup");
    auto& controller = root.AddComponent<ui::UIBinderController>();
    // 900 by 1600 units become 450 by 800 pixels around the screen centre (270, 600).
    auto& panel = Child("Panel", root, {0.5f, 0.5f}, {900.0f, 1600.0f}, {0.0f, 0.0f});
    panel.AddComponent<engine::Image>().SetColor(Palette::Panel);

    // The title, through "x{0}": centre (270, 925).
    auto& titleObject = Child("Title", panel, {0.5f, 1.0f}, {800.0f, 200.0f}, {0.0f, -150.0f});
    auto& title = titleObject.AddComponent<engine::Text>();
    title.SetColor(Palette::Title);
    title.SetFontSize(80);
    title.SetAlignment(engine::TextAnchor::MiddleCenter);
    auto& titleBinder = titleObject.AddComponent<ui::StringEventBinder>();
    titleBinder.Property().targetName = "Title";
    auto& format = titleObject.AddComponent<ui::StringFormatConverter>();
    format.SetFormat("x{0}");
    // The binder passes its value through the converter before it raises the event, so the
    // listener below receives "x5" and not "5".
    titleBinder.SetConverters({&format});
    titleBinder.TargetEvent().AddPersistentListener(
        [text = engine::Ref<engine::Text>(title)](const std::string& value) { text->SetText(value); });

    // The slider: x 70..470, y 725..775.
    auto& track = Child("Progress", panel, {0.5f, 0.5f}, {800.0f, 100.0f}, {0.0f, 300.0f});
    track.AddComponent<engine::Image>().SetColor(Palette::Track);
    auto& fillObject = Child("Fill", track, {0.5f, 0.5f}, {800.0f, 100.0f}, {0.0f, 0.0f});
    auto& fill = fillObject.AddComponent<engine::Image>();
    fill.SetColor(Palette::Fill);
    // A filled image is cut off at the slider's ratio instead of being resized. At 0.3 it covers
    // 120 of the 400 pixels and the track shows through to its right.
    fill.SetType(engine::Image::Type::Filled);
    fill.SetFillMethod(engine::Image::FillMethod::Horizontal);
    auto& slider = track.AddComponent<engine::Slider>();
    slider.SetFillImage(&fill);
    auto& smooth = track.AddComponent<ui::SmoothSliderWithText>();
    smooth.SetSlider(&slider);
    auto& sliderBinder = track.AddComponent<ui::VornSliderBinder>();
    // Two bound values feed one control, and it works out the ratio from them: Score 3 over
    // MaxScore 10.
    sliderBinder.CurrentValue().targetName = "Score";
    sliderBinder.MaxValue().targetName = "MaxScore";

    // The icon: x 206..334, y 486..614.
    auto& iconObject = Child("Icon", panel, {0.5f, 0.5f}, {256.0f, 256.0f}, {0.0f, -100.0f});
    auto& iconImage = iconObject.AddComponent<engine::Image>();
    auto& iconView = iconObject.AddComponent<ui::AssetHaveIconView>();
    // The record travels from the binder to the view, the view loads the sprite for its key, and
    // this image displays it.
    iconView.SetIconImage(&iconImage);
    auto& iconBinder = iconObject.AddComponent<ui::HaveIconBinder>();
    iconBinder.Property().targetName = "Reward";
    iconBinder.SetHaveIconImage(&iconView);

    // The close button: x 170..370, y 260..340. A press plays a short animation the click waits for.
    auto& buttonObject = Child("CloseButton", panel, {0.5f, 0.0f}, {400.0f, 160.0f}, {0.0f, 200.0f});
    auto& buttonImage = buttonObject.AddComponent<engine::Image>();
    buttonImage.SetColor(Colors::Button);
    auto& button = buttonObject.AddComponent<ui::VornButton>();
    button.SetTargetGraphic(&buttonImage);
    // The visible reaction to a press: the button shrinks. The click does not wait for this one,
    // because the waiter below is given only the glow.
    auto& press = buttonObject.AddComponent<ui::SimpleTweenScaleAnimation>();
    press.SetAnimationTarget(&engine::RectTransform::Of(buttonObject));
    button.SetButtonAnimation(&press);
    // The glow gets no image, so it draws nothing itself. Its fade from 1 to 0 is there for its
    // known length.
    auto& glowObject = Child("Glow", buttonObject, {0.5f, 0.5f}, {10.0f, 10.0f}, {0.0f, 0.0f});
    auto& glowGroup = glowObject.AddComponent<engine::CanvasGroup>();
    auto& glow = glowObject.AddComponent<ui::CanvasGroupFadeAnimation>();
    glow.SetAnimationTarget(&glowGroup);
    glow.Configure(1.0f, 0.0f, kPressSeconds);
    // The fade starts on the press and not on the release, so time spent holding the button
    // already counts towards the wait.
    button.OnPressed().AddPersistentListener(
        [animation = engine::Ref<ui::UIAnimation>(glow)] { animation->Play(); });
    auto& waiter = buttonObject.AddComponent<ui::UIAnimationWaiter>();
    waiter.SetAnimations({&glow});
    auto& closeBinder = buttonObject.AddComponent<ui::VornButtonBinder>();
    closeBinder.Method().targetName = "CloseSelf";
    closeBinder.SetWaiter(&waiter);

    // Runs after the whole tree is built: a binder added below this loop would be left without its
    // view model here.
    for (ui::BaseBinderComponent* binder : root.GetComponentsInChildren<ui::BaseBinderComponent>()) {
        binder->AssignViewModelFromHierarchy();
    }
    controller.CollectBinders();
    return root;
}

class BoundViewTest : public UITest {
protected:
    engine::OffscreenRenderer output{W, H};
    // Built from output, so it must stay declared after it; members are constructed in declaration
    // order.
    engine::FrameRenderer frame{output};
    std::vector<std::uint8_t> pixels_;

    // The sprite sheet and the template are put in place before the base SetUp runs, and the
    // renderer joins the loop after it, once the base has done its part.
    void SetUp() override {
        const std::string root = engine::DataPaths::PersistentDataPath() + "/ui-content";
        std::filesystem::create_directories(root);
        // Overwriting is needed because the file stays in the data folder between tests and runs,
        // and a plain copy throws when the target exists.
        std::filesystem::copy_file(std::string(QUILLORY_CONTENT_DIR) + "/sprites/pets.png",
                                   root + "/pets.png", std::filesystem::copy_options::overwrite_existing);
        // The return type is spelled out because a lambda would otherwise deduce a plain
        // GameObject and try to return a copy.
        RegisterTemplate("BoundPopup", []() -> engine::GameObject& { return BoundPopupTemplate(); });
        UITest::SetUp();
        frame.AttachToLoop();
    }
    // Both sprites are cut from one sheet, the dog directly to the right of the cat, so changing
    // the key changes only the rectangle shown.
    std::vector<std::string> ExtraCatalogEntries() const override {
        return {R"({"key": "BoundPopup", "type": "Template"})",
                R"({"key": "PetIcon_Cat", "type": "Sprite", "file": "pets.png",
                    "settings": {"rect": [0, 0, 32, 32], "pixelsPerUnit": 32}})",
                R"({"key": "PetIcon_Dog", "type": "Sprite", "file": "pets.png",
                    "settings": {"rect": [32, 0, 32, 32], "pixelsPerUnit": 32}})"};
    }

    // Reads the last frame; the checks below sample this copy.
    void Capture() { pixels_ = output.ReadPixels(); }
    // Screen y counts upwards while the stored rows run from the top, hence H - 1 - y: y 0 is the
    // last row. Each pixel takes four bytes, and the alpha byte is left out. Capture must have
    // run, and the point must lie on the screen.
    engine::Color PixelAt(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(H - 1 - y) * W + static_cast<std::size_t>(x)) * 4;
        return {pixels_[i] / 255.0f, pixels_[i + 1] / 255.0f, pixels_[i + 2] / 255.0f, 1.0f};
    }
    // The tolerance is about 7 steps of 255, which absorbs rounding to bytes: 0.15 is stored as 38
    // and comes back as 0.149. Alpha is not compared.
    static bool Near(engine::Color a, engine::Color b) {
        return std::abs(a.r - b.r) < 0.03f && std::abs(a.g - b.g) < 0.03f && std::abs(a.b - b.b) < 0.03f;
    }
    ::testing::AssertionResult Shows(int x, int y, engine::Color expected) const {
        const engine::Color actual = PixelAt(x, y);
        if (Near(actual, expected)) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure()
               << "(" << x << "," << y << ") is " << actual.r << "," << actual.g << "," << actual.b;
    }
    // Pixels of the title colour in the title's rectangle: the drawn glyphs.
    int TitlePixels() const {
        // The title covers x 70..470 and y 875..975, and the scan stays a few pixels inside. Glyph
        // edges blended with the panel fall outside the tolerance, so the count is useful for
        // comparing two titles, not as an exact area.
        int count = 0;
        for (int y = 880; y <= 970; ++y) {
            for (int x = 72; x <= 468; ++x) {
                count += Near(PixelAt(x, y), Palette::Title) ? 1 : 0;
            }
        }
        return count;
    }
};

TEST_F(BoundViewTest, ABoundPopupShowsItsStateFollowsItAndClosesAfterItsButtonAnimation) {
    ASSERT_TRUE(Await(manager->ShowScreenAsync<LobbyScreen>()));
    engine::Ref<BoundPopup> popup = Show<BoundPopup>();
    ASSERT_TRUE(popup);
    player.StepFrames(3);  // the icon's load completes on the frame loop

    auto* title = popup->GetComponentInChildren<engine::Text>();
    EXPECT_EQ(title->GetText(), "x5");
    // No caption was assigned, so this also shows that the drawing calls with text work without
    // one.
    EXPECT_EQ(popup->Slider()->GetText(), nullptr);
    EXPECT_FLOAT_EQ(popup->Slider()->GetSlider()->Value(), 0.3f);
    Capture();
    const int shortTitle = TitlePixels();
    EXPECT_GT(shortTitle, 0);
    EXPECT_TRUE(Shows(60, 600, Palette::Panel));
    EXPECT_TRUE(Shows(100, 750, Palette::Fill));  // 30% of 70..470 is up to 190
    EXPECT_TRUE(Shows(300, 750, Palette::Track));
    const engine::Color cat = SpriteCentreColor("PetIcon_Cat");
    // Without this guard a missing sprite could pass the next check as a plain white image.
    ASSERT_FALSE(Near(cat, engine::Color::White()));  // the image's own colour without a sprite
    EXPECT_TRUE(Shows(270, 550, cat));

    // The title and the reward reach the screen through their binders alone; the score goes
    // through SetScore because the slider also has to be drawn.
    popup->title.SetValue("5555555");
    popup->SetScore(8);
    popup->reward.SetValue(std::make_shared<PetIcon>("PetIcon_Dog"));
    player.StepFrames(3);
    EXPECT_EQ(title->GetText(), "x5555555");
    Capture();
    EXPECT_GT(TitlePixels(), shortTitle);
    EXPECT_TRUE(Shows(300, 750, Palette::Fill));  // now up to 390
    EXPECT_TRUE(Shows(430, 750, Palette::Track));
    const engine::Color dog = SpriteCentreColor("PetIcon_Dog");
    // If both sprites had the same centre colour, the next check could not tell whether the icon
    // was replaced.
    ASSERT_FALSE(Near(cat, dog));
    EXPECT_TRUE(Shows(270, 550, dog));

    // The press scales the button and plays the animation the click waits for.
    engine::Input::Injected().Press({270, 300});
    player.StepFrames(3);
    ui::VornButton* button = popup->GetComponentInChildren<ui::VornButton>();
    EXPECT_LT(button->GetTransform().LocalScale().x, 1.0f);
    engine::Input::Injected().Release({270, 300});
    // The release makes the click, but the close is still waiting for the fade. Meanwhile the
    // button is not interactable, so a second tap cannot start another close.
    player.StepFrame();
    EXPECT_TRUE(popup->IsActive());
    EXPECT_FALSE(button->Interactable());
    int frames = 0;
    // The limit turns a popup that never closes into a failed check instead of an endless loop. Of
    // the 18 frames of the fade 4 have passed, so roughly 14 remain; the bound of 10 leaves some
    // room.
    while (popup->IsActive() && frames < 60) {
        player.StepFrame();
        ++frames;
    }
    EXPECT_FALSE(popup->IsActive());
    EXPECT_GE(frames, 10);  // the rest of 0.3 s at 60 frames a second
    EXPECT_TRUE(button->Interactable());
    player.StepFrames(30);
    EXPECT_EQ(manager->OpenedPopupsCount(), 0);
    Capture();
    // This point was covered by the slider, so seeing the screen colour proves that the popup is
    // no longer drawn.
    EXPECT_TRUE(Shows(270, 750, Colors::Screen));
}

}  // namespace
}  // namespace uitest
