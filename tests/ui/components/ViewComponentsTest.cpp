// Game-side view components: icons loaded by key (once per key, at injection, late results of an
// older key dropped), rarity colours, places, progress bars of child objects, the negating
// converter, the true/false splitter and localized variables.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/TaskCompletionSource.h"
#include "engine/base/Log.h"
#include "engine/core/Player.h"
#include "engine/di/Container.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "framework/assets/RuntimeAssetManager.h"
#include "framework/di/ContainerExtensions.h"
#include "tests/ui/binding/BindingTestViews.h"
#include "ui/binding/EventBinders.h"
#include "ui/components/AssetHaveIconView.h"
#include "ui/components/HaveIconBinder.h"
#include "ui/components/HaveRarityBinder.h"
#include "ui/components/InverseBoolConverter.h"
#include "ui/components/LocalizeGeneralVariableBinder.h"
#include "ui/components/ObjectProgressBar.h"
#include "ui/components/PlaceBinder.h"
#include "ui/components/SplittedBoolEventBinder.h"

namespace ui {
namespace {

using test::AddBinder;
using test::BuildView;

// Either key may be absent, which lets a test offer a record that has nothing for the size the
// view wants.
struct Icon : IHaveIcon {
    Icon(std::optional<std::string> small, std::optional<std::string> large) : small(small), large(large) {}
    std::optional<std::string> SmallIconKey() const override { return small; }
    std::optional<std::string> LargeIconKey() const override { return large; }
    std::optional<std::string> small;
    std::optional<std::string> large;
};

struct Pet : IHaveRarity {
    explicit Pet(ui::Rarity r) : rarity(r) {}
    // The method has the same name as the enum and hides it inside this class, so the type has to
    // be written as ui::Rarity here.
    ui::Rarity Rarity() const override { return rarity; }
    ui::Rarity rarity;
};

// Loads complete when the test says so, in any order.
class ControlledIconView : public AssetHaveIconView {
public:
    // Entries with the same index belong together: keys[1] is the key whose sprite loads[1] will
    // deliver. The order is that of the LoadSprite calls.
    std::vector<std::string> keys;
    std::vector<engine::TaskCompletionSource<std::shared_ptr<engine::Sprite>>> loads;

    // Finishes one load with a fresh sprite and returns it, so a test can check by pointer that
    // the image shows exactly this one. An index without a load throws.
    std::shared_ptr<engine::Sprite> Complete(std::size_t load) {
        auto sprite = std::make_shared<engine::Sprite>();
        loads.at(load).SetResult(sprite);
        return sprite;
    }

protected:
    // Stands in for the real load and ignores the asset manager: it notes the key and returns a
    // task that stays open until Complete or TearDown ends it. Counting the keys is therefore
    // counting the loads.
    engine::Task<std::shared_ptr<engine::Sprite>> LoadSprite(framework::IRuntimeAssetManager&,
                                                             const std::string& key) override {
        keys.push_back(key);
        loads.emplace_back();
        return loads.back().Task();
    }
};

// Adds the properties these tests bind to those of the sample view. The reward and the rarity
// start empty, so a test that needs one sets it while the view is being built.
class ViewComponentsView : public test::SampleView {
public:
    engine::ReactiveProperty<HaveIconValue> reward;
    engine::ReactiveProperty<HaveRarityValue> petRarity;
    engine::ReactiveProperty<int> place{2};
    engine::ReactiveProperty<bool> isActive{true};
    engine::ReactiveProperty<std::string> nickname{"Pip"};

protected:
    void GatherObservableProperties() override {
        // The base call keeps the sample view's own properties bindable; the progress bar and the
        // localized variables bind to its "Level".
        test::SampleView::GatherObservableProperties();
        AddObservableProperty("Reward", reward);
        AddObservableProperty("PetRarity", petRarity);
        AddObservableProperty("Place", place);
        AddObservableProperty("IsActive", isActive);
        AddObservableProperty("Nickname", nickname);
    }
};

class ViewComponentsTest : public ::testing::Test {
protected:
    // Creates the view next to its image but neither injects it nor records it. The caller adds it
    // to views_, so that TearDown can finish its loads.
    ControlledIconView& MakeIconView(engine::GameObject& parent) {
        engine::GameObject& object = engine::GameObject::Create("Icon", &parent);
        auto& image = object.AddComponent<engine::Image>();
        auto& view = object.AddComponent<ControlledIconView>();
        view.SetIconImage(&image);
        return view;
    }
    // Gives the components of the tree the asset manager. Icon views need it before they start
    // loading, so a test chooses when loading begins by choosing when to call this.
    void Inject(engine::GameObject& tree) {
        engine::ContainerBuilder builder;
        builder.RegisterInstance(manager_);
        framework::ContainerExtensions::InjectComponents(*builder.Build(), tree);
    }
    // Ends the loads a test left open on purpose. TrySetResult skips those already completed. The
    // pointers in views_ must still be valid at this point, so a test must not destroy a view it
    // has recorded.
    void TearDown() override {
        for (ControlledIconView* view : views_) {
            for (auto& load : view->loads) {
                load.TrySetResult(nullptr);  // no coroutine is left waiting
            }
        }
    }

    engine::Player player_;
    std::shared_ptr<framework::IRuntimeAssetManager> manager_ =
        std::make_shared<framework::RuntimeAssetManager>();
    std::vector<ControlledIconView*> views_;
};

TEST_F(ViewComponentsTest, AnIconKeyIsLoadedOnceAndAKeyGivenBeforeInjectionLoadsAtInjection) {
    engine::GameObject& root = engine::GameObject::Create("Reward");
    ControlledIconView& view = MakeIconView(root);
    views_.push_back(&view);
    // Without the asset manager no load can start, yet the key is already the current one; Inject
    // then starts its load without another update.
    view.UpdateView(Icon("Coin_Small", "Coin_Large"));  // not injected yet: remembered
    EXPECT_EQ(view.CurrentKey(), "Coin_Small");
    EXPECT_TRUE(view.keys.empty());
    Inject(root);
    EXPECT_EQ(view.keys, (std::vector<std::string>{"Coin_Small"}));
    auto coin = view.Complete(0);
    EXPECT_EQ(view.IconImage()->GetSprite(), coin);

    // Neither update may start a load: the first repeats the current key, and the second has only
    // a large key while the view wants the small one.
    view.UpdateView(Icon("Coin_Small", std::nullopt));  // the same key: no reload
    view.UpdateView(Icon(std::nullopt, "Gem_Large"));   // no small key: image and key stay
    EXPECT_EQ(view.keys.size(), 1u);
    EXPECT_EQ(view.CurrentKey(), "Coin_Small");
    EXPECT_EQ(view.IconImage()->GetSprite(), coin);

    // From here the view reads the large key. The same record now yields Coin_Large, which differs
    // from the current key, so a second load starts.
    view.SetIsLargeIcon(true);
    // A std::any gives its content back only as the exact type stored, so the pointer is converted
    // to HaveIconValue before it is wrapped.
    view.UpdateView(std::any(HaveIconValue(std::make_shared<Icon>("Coin_Small", "Coin_Large"))));
    view.UpdateView(std::any(42));  // not an icon record: ignored
    EXPECT_EQ(view.keys, (std::vector<std::string>{"Coin_Small", "Coin_Large"}));
    EXPECT_EQ(view.IconImage()->GetSprite(), coin);  // until the load completes
}

TEST_F(ViewComponentsTest, ALateSpriteOfAnOlderKeyIsIgnored) {
    engine::GameObject& root = engine::GameObject::Create("Reward");
    ControlledIconView& view = MakeIconView(root);
    views_.push_back(&view);
    Inject(root);
    // Two updates without a completion in between leave two loads open: index 0 for the coin and
    // index 1 for the gem.
    view.UpdateView(Icon("Coin_Small", std::nullopt));
    view.UpdateView(Icon("Gem_Small", std::nullopt));
    // The gem is the current key, so its sprite is shown. The coin's result must then be dropped
    // although it is the last to arrive.
    auto gem = view.Complete(1);
    view.Complete(0);  // the coin arrives after the gem it was replaced by
    EXPECT_EQ(view.IconImage()->GetSprite(), gem);

    // A view without an image ignores updates and remembers nothing.
    engine::GameObject& bare = engine::GameObject::Create("Bare", &root);
    auto& imageless = bare.AddComponent<ControlledIconView>();
    views_.push_back(&imageless);
    imageless.UpdateView(Icon("Coin_Small", std::nullopt));
    // A remembered key would be wrong here: if an image were assigned later, an update with the
    // same key would look already done and load nothing.
    EXPECT_FALSE(imageless.CurrentKey().has_value());
}

TEST_F(ViewComponentsTest, TheIconBinderPassesRecordsAndIgnoresNone) {
    // Filled in by the lambda and used after BuildView returns, when the view is bound but not yet
    // injected.
    ControlledIconView* icon = nullptr;
    ViewComponentsView& view =
        BuildView<ViewComponentsView>([&](engine::GameObject& root, ViewComponentsView& v) {
            icon = &MakeIconView(root);
            views_.push_back(icon);
            auto& binder = AddBinder<HaveIconBinder>(root);
            binder.Property().targetName = "Reward";
            binder.SetHaveIconImage(icon);
            // Set while the view is being built, so the binder's first value is already a record
            // and the icon view remembers its key until Inject.
            v.reward.SetValue(std::make_shared<Icon>("Coin_Small", std::nullopt));
        });
    Inject(view.GetGameObject());
    EXPECT_EQ(icon->keys, (std::vector<std::string>{"Coin_Small"}));
    // An empty record does not clear the icon: the key stays, just as it does for a record without
    // the wanted key.
    view.reward.SetValue(nullptr);
    EXPECT_EQ(icon->CurrentKey(), "Coin_Small");
}

TEST_F(ViewComponentsTest, RarityColoursUseTheLaterEntryAndAMissingOneIsLogged) {
    engine::Image* image = nullptr;
    ViewComponentsView& view =
        BuildView<ViewComponentsView>([&](engine::GameObject& root, ViewComponentsView& v) {
            auto& binder = AddBinder<HaveRarityBinder>(root);
            image = &binder.GetGameObject().AddComponent<engine::Image>();
            binder.SetHaveRarityImage(image);
            binder.Property().targetName = "PetRarity";
            // Rare is listed twice on purpose. The later entry wins, so a Rare pet turns the image
            // black and not red.
            binder.SetRaritySprites({{Rarity::Common, engine::Color::White()},
                                     {Rarity::Rare, engine::Color::Red()},
                                     {Rarity::Rare, engine::Color::Black()}});
            v.petRarity.SetValue(std::make_shared<Pet>(Rarity::Rare));
        });
    EXPECT_EQ(image->GetColor(), engine::Color::Black());
    view.petRarity.SetValue(std::make_shared<Pet>(Rarity::Common));
    EXPECT_EQ(image->GetColor(), engine::Color::White());
    // An empty value leaves the last colour, the white of the Common pet.
    view.petRarity.SetValue(nullptr);
    EXPECT_EQ(image->GetColor(), engine::Color::White());

    // Created just before the change, so the single error counted below comes from the missing
    // Legendary entry and from nothing earlier.
    engine::LogCapture capture;
    // A rarity without an entry must not throw out of the property's setter; the colour stays and
    // the error names the rarity.
    EXPECT_NO_THROW(view.petRarity.SetValue(std::make_shared<Pet>(Rarity::Legendary)));
    EXPECT_EQ(image->GetColor(), engine::Color::White());
    ASSERT_EQ(capture.Messages(engine::LogType::Error).size(), 1u);
    EXPECT_NE(capture.Messages(engine::LogType::Error)[0].find("Legendary"), std::string::npos);
}

TEST_F(ViewComponentsTest, PlacesShowTheirObjectsAndTheDefaultWhenNoneMatches) {
    std::vector<engine::GameObject*> places;
    engine::GameObject* fallback = nullptr;
    ViewComponentsView& view =
        BuildView<ViewComponentsView>([&](engine::GameObject& root, ViewComponentsView&) {
            auto& binder = AddBinder<PlaceBinder>(root);
            binder.Property().targetName = "Place";
            std::vector<PlaceObject> entries;
            // Place 2 appears twice, at the second and the fourth position, so that more than one
            // object can belong to a place.
            for (int place : {1, 2, 3, 2}) {
                places.push_back(&engine::GameObject::Create("Place" + std::to_string(place), &root));
                entries.push_back({place, places.back()});
            }
            fallback = &engine::GameObject::Create("Default", &root);
            binder.SetPlaceObjects(entries);
            binder.SetDefaultObject(fallback);
        });
    struct Row {
        int place;
        std::vector<bool> shown;  // the four entries, then the default
    };
    // The rows run on one view, and each starts from what the row before left shown. Going from 2
    // to 1 must therefore hide both objects of place 2, and going from 7 to 3 must hide the
    // default again.
    for (const Row& row :
         {Row{2, {false, true, false, true, false}}, Row{1, {true, false, false, false, false}},
          Row{7, {false, false, false, false, true}}, Row{3, {false, false, true, false, false}}}) {
        SCOPED_TRACE(row.place);
        view.place.SetValue(row.place);
        std::vector<bool> shown;
        for (engine::GameObject* object : places) {
            shown.push_back(object->ActiveSelf());
        }
        // The default comes last, matching the fifth flag of each row; it is shown only for 7,
        // which has no entry.
        shown.push_back(fallback->ActiveSelf());
        EXPECT_EQ(shown, row.shown);
    }
}

TEST_F(ViewComponentsTest, AProgressBarShowsReachedStepsAndOptionallyTheStepsAhead) {
    struct Row {
        bool disableInactive;
        int value;
        const char* active;    // the five reached-step children, 1 shown
        const char* inactive;  // the five steps-ahead children
    };
    // Values outside the five steps act like the nearest end: 9 shows the same as 5, and -3 the
    // same as 0. With disabling on, the second string is the opposite of the first.
    for (const Row& row :
         {Row{true, 2, "11000", "00111"}, Row{true, 0, "00000", "11111"}, Row{true, 5, "11111", "00000"},
          Row{true, 9, "11111", "00000"}, Row{true, -3, "00000", "11111"}, Row{false, 3, "11100", "01010"}}) {
        SCOPED_TRACE(std::to_string(row.value) + (row.disableInactive ? " disabling" : " keeping"));
        engine::GameObject* reached = nullptr;
        engine::GameObject* ahead = nullptr;
        // A new view for each row, because the flag and the starting state of the steps are set
        // while it is being built.
        ViewComponentsView& view =
            BuildView<ViewComponentsView>([&](engine::GameObject& root, ViewComponentsView& v) {
                auto& bar = AddBinder<ObjectProgressBar>(root);
                bar.Progress().targetName = "Level";
                reached = &engine::GameObject::Create("Reached", &root);
                ahead = &engine::GameObject::Create("Ahead", &root);
                // Odd steps ahead start active and even ones inactive, which reads as "01010". The
                // last row keeps disabling off and expects that pattern back, so any write to
                // those children would show.
                for (int i = 0; i < 5; ++i) {
                    engine::GameObject::Create("Step", reached);
                    engine::GameObject::Create("Step", ahead)
                        .SetActive(i % 2 == 1);  // untouched unless disabling
                }
                bar.SetParents(reached, ahead);
                bar.SetDisableInactiveObjects(row.disableInactive);
                v.level.SetValue(row.value);
            });
        // Turns the children into a string of flags in child order, so that a failure prints the
        // whole bar.
        auto shown = [](engine::GameObject* parent) {
            std::string flags;
            for (engine::GameObject* child : parent->Children()) {
                flags += child->ActiveSelf() ? '1' : '0';
            }
            return flags;
        };
        EXPECT_EQ(shown(reached), row.active);
        EXPECT_EQ(shown(ahead), row.inactive);
        // Removes this row's tree at once, so the next row starts without it.
        engine::Object::DestroyImmediate(view.GetGameObject());
    }
}

TEST_F(ViewComponentsTest, FlagsNegateSplitAndFillLocalizedVariables) {
    // One list for both binders, so the checks cover the order of the calls as well as their
    // number.
    std::vector<std::string> events;
    engine::LocalizedText* text = nullptr;
    ViewComponentsView& view =
        BuildView<ViewComponentsView>([&](engine::GameObject& root, ViewComponentsView&) {
            auto& split = AddBinder<SplittedBoolEventBinder>(root);
            split.Property().targetName = "IsActive";
            split.OnTrue().AddListener([&] { events.push_back("true"); });
            split.OnFalse().AddListener([&] { events.push_back("false"); });
            auto& negated = AddBinder<BoolEventBinder>(root);
            negated.Property().targetName = "IsActive";
            // The same flag passes through the converter, so each change produces one plain event
            // and one negated event.
            negated.SetConverters({&negated.GetGameObject().AddComponent<InverseBoolConverter>()});
            negated.TargetEvent().AddListener(
                [&](bool v) { events.push_back(v ? "negated true" : "negated false"); });

            auto& level = AddBinder<LocalizeIntVariableBinder>(root, "Title");
            text = &level.GetGameObject().AddComponent<engine::LocalizedText>();
            text->AddIntVariable("level", 0);
            // An integer variable although the bound value is a string: the mismatch must leave it
            // at 0 rather than replace it.
            text->AddIntVariable("name", 0);
            level.Source().targetName = "Level";
            level.variableName = "level";
            auto& name = level.GetGameObject().AddComponent<LocalizeStringVariableBinder>();
            // These two binders are added directly to the same object and not through AddBinder,
            // so they are handed the first binder's view model.
            name.SetViewModel(level.ViewModel());
            name.Source().targetName = "Nickname";
            name.variableName = "name";  // an integer variable: left as it is
            auto& missing = level.GetGameObject().AddComponent<LocalizeStringVariableBinder>();
            missing.SetViewModel(level.ViewModel());
            missing.Source().targetName = "Nickname";
            // No variable has this name. The binder must not create one, which the last check
            // confirms by finding none.
            missing.variableName = "absent";
        });
    // Binding itself delivers the starting value true, so there is one event of each kind before
    // anything changes.
    EXPECT_EQ(events, (std::vector<std::string>{"true", "negated false"}));
    view.isActive.SetValue(false);
    EXPECT_EQ(events, (std::vector<std::string>{"true", "negated false", "false", "negated true"}));

    auto* level = dynamic_cast<engine::IntVariable*>(text->FindVariable("level"));
    auto* name = dynamic_cast<engine::IntVariable*>(text->FindVariable("name"));
    // 3 is the level the sample view starts with, since this test has not set one.
    EXPECT_EQ(level->Value(), 3);
    view.level.SetValue(12);
    EXPECT_EQ(level->Value(), 12);
    EXPECT_EQ(name->Value(), 0);
    EXPECT_EQ(text->FindVariable("absent"), nullptr);
}

}  // namespace
}  // namespace ui
