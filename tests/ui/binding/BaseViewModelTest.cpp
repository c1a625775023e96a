// View models: names resolve exactly and by element type, misses log their message (properties
// stay quiet for "None"), the tables are rebuilt without duplicates on every load, a method
// lookup on an empty table gathers again, and binding to a property hands over its value at once.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectBuildScope.h"
#include "engine/core/Player.h"
#include "engine/reactive/ReactiveCollection.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/reactive/Subject.h"
#include "ui/binding/BaseViewModel.h"
#include "ui/binding/BindableTarget.h"

namespace ui {
namespace {

// A view model with one value property, one subject, one collection and one method. The gather
// counters show when the tables are filled, and the two flags produce an empty method table and a
// duplicate name.
class SampleViewModel : public BaseViewModel {
public:
    engine::ReactiveProperty<int> secondsRemaining{7};
    engine::Subject<engine::Unit> showAnimationPlay;
    engine::ReactiveCollection<int> rewards;
    int closed = 0;
    int propertyGathers = 0;
    int methodGathers = 0;
    bool withMethods = true;
    bool registerTwice = false;

protected:
    void GatherObservableProperties() override {
        ++propertyGathers;
        // The lookup name is this string, not the member's name. They differ in the first letter,
        // which gives the lookup test a miss by case alone.
        AddObservableProperty("SecondsRemaining", secondsRemaining);
        // A subject is registered through the same call as a property; its element type is Unit,
        // so it is found only by asking for Unit.
        AddObservableProperty("showAnimationPlay", showAnimationPlay);
        AddObservableProperty("Rewards", rewards);
        if (registerTwice) {
            AddObservableProperty("SecondsRemaining", secondsRemaining);
        }
    }
    void GatherBindableMethods() override {
        ++methodGathers;
        if (withMethods) {
            // The action holds a plain pointer to this model, so it may be called only while the
            // model is alive.
            AddBindableMethod("CloseSelf", [this] { ++closed; });
        }
    }
};

class ViewModelTest : public ::testing::Test {
protected:
    // Built as a template instance is, so the stored-fields callback fills the tables.
    SampleViewModel& Build(bool withMethods = true) {
        engine::ObjectBuildScope scope;
        auto& object = engine::GameObject::Create("RewardPopup");
        auto& model = object.AddComponent<SampleViewModel>();
        // Has to be set before the commit, because the commit runs the load callback that gathers
        // the methods.
        model.withMethods = withMethods;
        scope.Commit();
        return model;
    }

    engine::Player player_;
};

TEST_F(ViewModelTest, LookupsMatchExactNamesAndElementTypesAndLogTheirMisses) {
    SampleViewModel& model = Build();
    IViewModel& vm = model;
    struct Row {
        const char* name;
        std::function<bool()> lookup;
        bool found;
        const char* error;  // empty: nothing logged
    };
    const engine::IObservable<int>* intProperty = nullptr;
    const engine::IObservable<float>* floatProperty = nullptr;
    const engine::IObservable<engine::Unit>* unitProperty = nullptr;
    const engine::IReadOnlyReactiveCollection<int>* ints = nullptr;
    const engine::IReadOnlyReactiveCollection<float>* floats = nullptr;
    std::function<void()> method;
    // The order of the rows matters, since they share the output variables and the checks after
    // the loop depend on which lookup came last for each one.
    const std::vector<Row> rows = {
        {"property", [&] { return vm.TryGetObservableProperty<int>("SecondsRemaining", intProperty); }, true,
         ""},
        {"subject",
         [&] { return vm.TryGetObservableProperty<engine::Unit>("showAnimationPlay", unitProperty); }, true,
         ""},
        {"other case", [&] { return vm.TryGetObservableProperty<int>("secondsRemaining", intProperty); },
         false, "Property secondsRemaining not found"},
        {"other type", [&] { return vm.TryGetObservableProperty<float>("SecondsRemaining", floatProperty); },
         false, "Property SecondsRemaining not found"},
        {"collection as property", [&] { return vm.TryGetObservableProperty<int>("Rewards", intProperty); },
         false, "Property Rewards not found"},
        {"property None", [&] { return vm.TryGetObservableProperty<int>("None", intProperty); }, false, ""},
        {"collection", [&] { return vm.TryGetObservableCollection<int>("Rewards", ints); }, true, ""},
        {"collection of another type",
         [&] { return vm.TryGetObservableCollection<float>("Rewards", floats); }, false,
         "Collection Rewards not found"},
        {"collection None", [&] { return vm.TryGetObservableCollection<int>("None", ints); }, false,
         "Collection None not found"},
        {"method", [&] { return vm.TryGetMethodAction("CloseSelf", method); }, true, ""},
        {"method None", [&] { return vm.TryGetMethodAction("None", method); }, false,
         "Method None not found"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new capture for each row, so the entries hold only what that row's lookup logged.
        engine::LogCapture capture;
        EXPECT_EQ(row.lookup(), row.found);
        if (*row.error == '\0') {
            EXPECT_TRUE(capture.Entries().empty());
        } else {
            // An ASSERT, because the checks below read the first entry.
            ASSERT_EQ(capture.Entries().size(), 1u);
            EXPECT_EQ(capture.Entries()[0].type, engine::LogType::Error);
            EXPECT_EQ(capture.Entries()[0].message, row.error);
            EXPECT_EQ(capture.Entries()[0].context, "RewardPopup");
        }
    }
    EXPECT_EQ(intProperty, nullptr);  // the last property miss leaves none
    // Looked up again because the "collection None" row was the last to use `ints`.
    vm.TryGetObservableCollection<int>("Rewards", ints);
    EXPECT_EQ(ints, &model.rewards);
    // The "method None" row ran after the successful one, so this call also shows that a failed
    // method lookup leaves the earlier action in place.
    method();
    EXPECT_EQ(model.closed, 1);
}

TEST_F(ViewModelTest, TablesAreRebuiltOnEveryLoadAndDuplicatesInOneGatherThrow) {
    SampleViewModel& model = Build();
    EXPECT_EQ(model.propertyGathers, 1);
    EXPECT_EQ(model.methodGathers, 1);
    // Each rebuild has to empty the tables first. Otherwise registering "SecondsRemaining" a
    // second time would throw, as the duplicate within a single gather does below.
    model.RebuildTables();
    model.RebuildTables();
    const engine::IObservable<int>* property = nullptr;
    EXPECT_TRUE(model.TryGetObservableProperty<int>("SecondsRemaining", property));
    // One gather from the load and one from each of the two rebuilds; the lookup in between adds
    // none.
    EXPECT_EQ(model.propertyGathers, 3);

    model.registerTwice = true;
    EXPECT_THROW(model.RebuildTables(), engine::ArgumentException);
}

TEST_F(ViewModelTest, OnlyMethodLookupsGatherAgainOnAnEmptyTable) {
    SampleViewModel& model = Build(false);
    std::function<void()> method;
    engine::LogCapture capture;
    EXPECT_FALSE(model.TryGetMethodAction("CloseSelf", method));
    EXPECT_FALSE(model.TryGetMethodAction("CloseSelf", method));
    // One gather at load, then one for each failed lookup: the table is still empty after the
    // first miss, so the second tries again.
    EXPECT_EQ(model.methodGathers, 3);
    EXPECT_EQ(capture.Messages(engine::LogType::Error).size(), 2u);

    // A view model never loaded from stored fields has empty property tables; nothing gathers them.
    auto& unloaded = engine::GameObject::Create("Unloaded").AddComponent<SampleViewModel>();
    const engine::IObservable<int>* property = nullptr;
    EXPECT_FALSE(unloaded.TryGetObservableProperty<int>("SecondsRemaining", property));
    EXPECT_EQ(unloaded.propertyGathers, 0);
    // The method table is empty as well, but a method lookup gathers on demand. It finds the
    // action after one gather, while the property table above stays empty.
    EXPECT_TRUE(unloaded.TryGetMethodAction("CloseSelf", method));
    EXPECT_EQ(unloaded.methodGathers, 1);
}

TEST_F(ViewModelTest, BindingAPropertyDeliversItsValueAtOnceASubjectOnlyLater) {
    SampleViewModel& model = Build();
    std::vector<int> seconds;
    auto bound =
        BindableProperty<int>("SecondsRemaining").TryBind(model, [&](const int& v) { seconds.push_back(v); });
    ASSERT_TRUE(bound.has_value());
    // The initial 7 arrives during TryBind, before anything changes the property, so a bound view
    // needs no separate first read.
    EXPECT_EQ(seconds, (std::vector<int>{7}));
    model.secondsRemaining.SetValue(6);
    EXPECT_EQ(seconds, (std::vector<int>{7, 6}));
    bound->Dispose();

    int shows = 0;
    auto shown = BindableProperty<engine::Unit>("showAnimationPlay").TryBind(model, [&](const engine::Unit&) {
        ++shows;
    });
    ASSERT_TRUE(shown.has_value());
    // A subject keeps no current value, so there is nothing to hand over at binding; the count
    // moves only when OnNext is called.
    EXPECT_EQ(shows, 0);
    model.showAnimationPlay.OnNext(engine::Unit{});
    EXPECT_EQ(shows, 1);

    // Without a name there is nothing to bind to, and TryBind reports that with an empty optional.
    EXPECT_FALSE(BindableProperty<int>().TryBind(model, [](const int&) {}).has_value());
    std::function<void()> close;
    EXPECT_TRUE(BindableMethod("CloseSelf").TryResolve(model, close));
    const engine::IReadOnlyReactiveCollection<int>* rewards = nullptr;
    EXPECT_TRUE(BindableCollection<int>("Rewards").TryResolve(model, rewards));
}

}  // namespace
}  // namespace ui
