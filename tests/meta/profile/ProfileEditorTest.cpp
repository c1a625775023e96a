// The profile editor on the headless player: the nickname filter, the cells made once through
// the container (the default icon first), selection across closes and shows, and what `Save`
// stores, also for a profile icon that matches none of the configured icons.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/di/Container.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "meta/profile/InputFieldFilter.h"
#include "meta/profile/ProfileEditorPopup.h"
#include "meta/profile/ProfileService.h"
#include "tests/engine/ui/UiTestSupport.h"
#include "tests/meta/profile/ProfileTestSupport.h"

namespace meta {
namespace {

using testing::IconOf;

class ProfileEditorTest : public engine::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        service->Initialize(std::make_shared<ProfileData>(true));
        service->ChangeNickname("Saved_1");
        service->ChangeIcon(IconOf("icon2"));
    }

    // Builds the popup with its field and cell parent and injects it from a scope holding the
    // icon configuration and the profile service.
    ProfileEditorPopup& MakePopup() {
        engine::ContainerBuilder builder;
        builder.RegisterInstance(icons).As<IProfileIconGenerator>();
        builder.RegisterInstance(service).As<IProfileService>();
        container = builder.Build();

        engine::GameObject& root =
            engine::GameObject::Create("ProfileEditorPopup", &canvas_->GetGameObject());
        root.AddComponent<engine::Canvas>();
        root.AddComponent<engine::CanvasGroup>();
        auto& popup = root.AddComponent<ProfileEditorPopup>();
        engine::GameObject& fieldObject = engine::GameObject::Create("Nickname", &root);
        auto& field = fieldObject.AddComponent<engine::InputField>();
        fieldObject.AddComponent<InputFieldFilter>().SetInputField(&field);
        engine::GameObject& grid = engine::GameObject::Create("Icons", &root);
        popup.SetNicknameField(&field);
        popup.SetIconParent(&grid);
        popup.SetIconTemplate(engine::GameObjectTemplate::FromBuilder(
            "ProfileEditorIcon", [](const engine::LoadContext&) -> engine::GameObject& {
                engine::GameObject& cell = engine::GameObject::Create("ProfileEditorIcon");
                cell.AddComponent<ProfileEditorIcon>();
                return cell;
            }));
        container->Inject(popup);
        return popup;
    }
    // Shows the popup as the UI manager would, then hides it again so that `Save` and
    // `CloseSelf` have nothing left to close.
    void ShowAndHide(ProfileEditorPopup& popup) {
        popup.Show().Forget();
        player_->StepFrames(2);
        popup.Hide().Forget();
        player_->StepFrames(2);
    }
    static std::string SmallKeyOf(const IconPointer& icon) {
        return icon ? icon->SmallIconKey().value_or("") : "";
    }

    std::shared_ptr<ProfileIconConfig> icons = testing::TenIcons();
    std::shared_ptr<ProfileService> service = std::make_shared<ProfileService>();
    std::shared_ptr<engine::Container> container;
};

TEST_F(ProfileEditorTest, TheNicknameFieldKeepsTwelveLettersDigitsAndUnderscores) {
    ProfileEditorPopup& popup = MakePopup();
    engine::InputField& field = *popup.NicknameField();
    EXPECT_EQ(field.CharacterLimit(), 12);
    field.SetText("");
    field.Append("Ab_9!");
    EXPECT_EQ(field.GetText(), "Ab_9");
    field.Append(" -\xC3\xA9Z");
    EXPECT_EQ(field.GetText(), "Ab_9Z");
    field.Append("abcdefgh");
    EXPECT_EQ(field.GetText(), "Ab_9Zabcdefg");
    EXPECT_EQ(field.GetText().size(), 12u);
}

TEST_F(ProfileEditorTest, CellsAreMadeOnceDefaultFirstAndTheSavedIconIsSelected) {
    ProfileEditorPopup& popup = MakePopup();
    ASSERT_EQ(popup.Cells().size(), 10u);
    EXPECT_EQ(SmallKeyOf(popup.Cells()[0]->ProfileIcon().Value()), "default_small");
    EXPECT_TRUE(popup.Cells()[2]->IsSelected().Value());
    container->Inject(popup);
    EXPECT_EQ(popup.Cells().size(), 10u);

    // Pick another icon and a name, then close without saving: the profile stays and the next
    // show starts from the saved state.
    ShowAndHide(popup);
    EXPECT_EQ(popup.NicknameField()->GetText(), "Saved_1");
    popup.Cells()[5]->Click();
    EXPECT_EQ(SmallKeyOf(popup.SelectedIcon().Value()), "icon5_small");
    EXPECT_FALSE(popup.Cells()[2]->IsSelected().Value());
    popup.NicknameField()->SetText("Other");
    popup.CloseSelf();
    EXPECT_EQ(service->ProfileData()->Name(), "Saved_1");
    EXPECT_EQ(service->ProfileData()->Icon()->SmallIconKey(), "icon2_small");
    ShowAndHide(popup);
    EXPECT_EQ(popup.NicknameField()->GetText(), "Saved_1");
    EXPECT_TRUE(popup.Cells()[2]->IsSelected().Value());
    EXPECT_FALSE(popup.Cells()[5]->IsSelected().Value());
    EXPECT_EQ(SmallKeyOf(popup.SelectedIcon().Value()), "icon2_small");

    // Save applies both, an empty name included, and the saved cell moves.
    popup.Cells()[7]->Click();
    popup.NicknameField()->SetText("");
    popup.Save();
    EXPECT_EQ(service->ProfileData()->Name(), "");
    EXPECT_EQ(service->ProfileData()->Icon()->LargeIconKey(), "icon7_large");
    ShowAndHide(popup);
    EXPECT_TRUE(popup.Cells()[7]->IsSelected().Value());

    popup.RebuildTables();
    std::function<void()> save;
    EXPECT_TRUE(popup.TryGetMethodAction("Save", save));
    EXPECT_TRUE(popup.TryGetMethodAction("CloseSelf", save));
    const engine::IObservable<IconPointer>* selected = nullptr;
    EXPECT_TRUE(popup.TryGetObservableProperty("SelectedIcon", selected));
}

TEST_F(ProfileEditorTest, AProfileIconMatchingNoCellSelectsNoneAndSaveKeepsIt) {
    service->ChangeIcon(IconOf("retired"));
    ProfileEditorPopup& popup = MakePopup();
    for (const auto& cell : popup.Cells()) {
        EXPECT_FALSE(cell->IsSelected().Value());
    }
    ShowAndHide(popup);
    EXPECT_EQ(popup.SelectedIcon().Value(), nullptr);
    popup.NicknameField()->SetText("New");
    popup.Save();
    EXPECT_EQ(service->ProfileData()->Name(), "New");
    EXPECT_EQ(service->ProfileData()->Icon()->SmallIconKey(), "retired_small");

    // Once the player picks one, it is saved.
    popup.Cells()[1]->Click();
    popup.Save();
    EXPECT_EQ(service->ProfileData()->Icon()->SmallIconKey(), "icon1_small");
}

}  // namespace
}  // namespace meta
