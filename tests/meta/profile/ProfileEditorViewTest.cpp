// The authored profile editor from the shipped catalog, shown through the UI manager on the
// headless player and rendered offscreen: the selected icon, the highlighted cell and the buttons
// are where the template puts them; a tapped cell changes both; Close discards and Save applies,
// each through its button.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Player.h"
#include "engine/di/LifetimeScope.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/OffscreenRenderer.h"
#include "framework/di/ScopeExtensions.h"
#include "meta/profile/InputFieldFilter.h"
#include "meta/profile/ProfileEditorPopup.h"
#include "meta/profile/ProfileEditorTemplates.h"
#include "meta/profile/ProfileIconConfig.h"
#include "meta/profile/ProfileService.h"
#include "tests/ui/core/UIScopeSupport.h"
#include "ui/core/IUIManager.h"

namespace meta {
namespace {

using engine::Color;

constexpr int W = 540;
constexpr int H = 1200;

// The UI scope of the test: the root, UI and asset-manager installers, and the profile the
// editor edits.
class EditorScope : public engine::LifetimeScope {
public:
    static std::shared_ptr<ProfileIconConfig>& Icons() {
        static std::shared_ptr<ProfileIconConfig> icons;
        return icons;
    }
    static std::shared_ptr<ProfileService>& Service() {
        static std::shared_ptr<ProfileService> service;
        return service;
    }

protected:
    void Configure(engine::ContainerBuilder& builder) override {
        framework::ScopeExtensions::RegisterComponentInstallers(*this, builder);
        builder.RegisterInstance(Icons()).As<IProfileIconGenerator>();
        builder.RegisterInstance(Service()).As<IProfileService>();
    }
};

// Screen pixels (540 x 1200, half the canvas's reference units) of the authored layout.
struct Layout {
    static constexpr int SelectedIconX = 270;
    static constexpr int SelectedIconY = 920;
    static constexpr int PanelX = 40;
    static constexpr int PanelY = 900;
    static constexpr int SaveX = 160;
    static constexpr int CloseX = 380;
    static constexpr int ButtonsY = 280;
    static constexpr int ButtonCornerY = 250;
    // The grid: five 80-pixel cells a row, 12 pixels apart, from (46, 711) downwards.
    static int CellLeft(int index) { return 46 + (index % 5) * 92; }
    static int CellTop(int index) { return 711 - (index / 5) * 92; }
    static int CellCentreX(int index) { return CellLeft(index) + 40; }
    static int CellCentreY(int index) { return CellTop(index) - 40; }
};

class ProfileEditorViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::SetResolution(W, H);
        engine::FrameRenderer::InstallTextMeasurer();
        ProfileIconConfig::RegisterContentType();
        ProfileEditorTemplates::Register();
        engine::Assets::Initialize(engine::ContentSettings::ForFolder(QUILLORY_CONTENT_DIR));
        icons = engine::Assets::LoadAssetAsync<ProfileIconConfig>("ProfileIconConfig").WaitForCompletion();
        ASSERT_NE(icons, nullptr);
        ASSERT_EQ(icons->Icons().size(), 10u);
        service->Initialize(std::make_shared<ProfileData>(true));
        service->ChangeNickname("Saved_1");
        service->ChangeIcon(icons->Icons()[2]);
        EditorScope::Icons() = icons;
        EditorScope::Service() = service;

        scope = &uitest::BuildUIScope<EditorScope>();
        manager = scope->GetContainer()->Resolve<ui::IUIManager>();
        frame.AttachToLoop();
    }
    void TearDown() override {
        manager.reset();
        player.Shutdown();
        EditorScope::Icons().reset();
        EditorScope::Service().reset();
        engine::Assets::Shutdown();
        engine::Input::Reset();
        engine::Screen::Reset();
    }

    // Shows the editor through the manager and steps past its fade and the icon loads.
    engine::Ref<ProfileEditorPopup> ShowEditor() {
        auto task = manager->ShowPopupAsync<ProfileEditorPopup>();
        for (int i = 0; i < 120 && !task.IsCompleted(); ++i) {
            player.StepFrame();
        }
        EXPECT_TRUE(task.IsCompleted());
        player.StepFrames(5);
        return task.IsCompleted() ? task.GetResult() : engine::Ref<ProfileEditorPopup>();
    }
    // Taps and steps until the popup has closed, at most two seconds.
    bool TapUntilClosed(int x, int y, const engine::Ref<ProfileEditorPopup>& popup) {
        Tap(x, y);
        for (int i = 0; i < 120 && popup->IsActive(); ++i) {
            player.StepFrame();
        }
        player.StepFrames(20);
        return !popup->IsActive() && manager->OpenedPopupsCount() == 0;
    }
    void Tap(int x, int y) {
        const engine::Vector2 at{static_cast<float>(x), static_cast<float>(y)};
        engine::Input::Injected().Press(at);
        player.StepFrames(2);
        engine::Input::Injected().Release(at);
        player.StepFrames(2);
    }

    void Capture() { pixels = output.ReadPixels(); }
    Color PixelAt(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(H - 1 - y) * W + static_cast<std::size_t>(x)) * 4;
        return {pixels[i] / 255.0f, pixels[i + 1] / 255.0f, pixels[i + 2] / 255.0f, 1.0f};
    }
    static bool Near(Color a, Color b) {
        return std::abs(a.r - b.r) < 0.03f && std::abs(a.g - b.g) < 0.03f && std::abs(a.b - b.b) < 0.03f;
    }
    ::testing::AssertionResult Shows(int x, int y, Color expected) const {
        const Color actual = PixelAt(x, y);
        if (Near(actual, expected)) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure()
               << "(" << x << "," << y << ") is " << actual.r << "," << actual.g << "," << actual.b
               << ", not " << expected.r << "," << expected.g << "," << expected.b;
    }
    // The colour at the centre of an icon's sprite, small or large.
    static Color SpriteCentre(const IconPointer& icon, bool large) {
        return uitest::SpriteCentreColor((large ? icon->LargeIconKey() : icon->SmallIconKey()).value_or(""));
    }
    // The cell's corner shows the highlight when selected, the cell's own colour otherwise.
    ::testing::AssertionResult CellHighlighted(int index, bool highlighted) const {
        return Shows(
            Layout::CellLeft(index) + 3, Layout::CellTop(index) - 3,
            highlighted ? ProfileEditorTemplates::HighlightColor : ProfileEditorTemplates::CellColor);
    }

    engine::Player player;
    engine::OffscreenRenderer output{W, H};
    engine::FrameRenderer frame{output};
    std::vector<std::uint8_t> pixels;
    std::shared_ptr<ProfileIconConfig> icons;
    std::shared_ptr<ProfileService> service = std::make_shared<ProfileService>();
    EditorScope* scope = nullptr;
    std::shared_ptr<ui::IUIManager> manager;
};

TEST_F(ProfileEditorViewTest, TheAuthoredEditorDrawsPicksClosesWithoutSavingAndSaves) {
    engine::Ref<ProfileEditorPopup> popup = ShowEditor();
    ASSERT_TRUE(popup);
    ASSERT_EQ(popup->Cells().size(), 10u);
    EXPECT_EQ(popup->NicknameField()->GetText(), "Saved_1");
    EXPECT_EQ(popup->NicknameField()->CharacterLimit(), InputFieldFilter::DEFAULT_CHARACTER_LIMIT);

    Capture();
    EXPECT_TRUE(Shows(Layout::PanelX, Layout::PanelY, ProfileEditorTemplates::PanelColor));
    EXPECT_TRUE(Shows(Layout::SelectedIconX, Layout::SelectedIconY, SpriteCentre(icons->Icons()[2], true)));
    for (int i : {0, 2, 5, 9}) {
        EXPECT_TRUE(
            Shows(Layout::CellCentreX(i), Layout::CellCentreY(i), SpriteCentre(icons->Icons()[i], false)))
            << "cell " << i;
        EXPECT_TRUE(CellHighlighted(i, i == 2)) << "cell " << i;
    }
    EXPECT_TRUE(Shows(Layout::SaveX - 90, Layout::ButtonCornerY, ProfileEditorTemplates::SaveColor));
    EXPECT_TRUE(Shows(Layout::CloseX + 90, Layout::ButtonCornerY, ProfileEditorTemplates::CloseColor));

    // A tapped cell becomes the selected icon; Close keeps the profile as it was.
    Tap(Layout::CellCentreX(5), Layout::CellCentreY(5));
    player.StepFrames(3);
    Capture();
    EXPECT_TRUE(Shows(Layout::SelectedIconX, Layout::SelectedIconY, SpriteCentre(icons->Icons()[5], true)));
    EXPECT_TRUE(CellHighlighted(5, true));
    EXPECT_TRUE(CellHighlighted(2, false));
    popup->NicknameField()->SetText("Other");
    ASSERT_TRUE(TapUntilClosed(Layout::CloseX, Layout::ButtonsY, popup));
    EXPECT_EQ(service->ProfileData()->Name(), "Saved_1");
    EXPECT_EQ(service->ProfileData()->Icon()->SmallIconKey(), icons->Icons()[2]->SmallIconKey());

    // Shown again it starts from the saved state; Save applies the field and the picked cell.
    ASSERT_EQ(ShowEditor().Get(), popup.Get());
    EXPECT_EQ(popup->NicknameField()->GetText(), "Saved_1");
    Capture();
    EXPECT_TRUE(CellHighlighted(2, true));
    EXPECT_TRUE(CellHighlighted(5, false));
    popup->NicknameField()->SetText("Nova_7");
    Tap(Layout::CellCentreX(7), Layout::CellCentreY(7));
    ASSERT_TRUE(TapUntilClosed(Layout::SaveX, Layout::ButtonsY, popup));
    EXPECT_EQ(service->ProfileData()->Name(), "Nova_7");
    EXPECT_EQ(service->ProfileData()->Icon()->SmallIconKey(), icons->Icons()[7]->SmallIconKey());
    EXPECT_EQ(service->ProfileData()->Icon()->LargeIconKey(), icons->Icons()[7]->LargeIconKey());
}

}  // namespace
}  // namespace meta
