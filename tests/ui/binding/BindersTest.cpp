// Binders and converters: binding at the view's set-up in list order, converter chains, the
// two-property and event binders, method invokers, collection binders, typed binders, and the
// life of a binder that goes before its view.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Player.h"
#include "engine/tween/AnimationCurve.h"
#include "tests/ui/binding/BindingTestViews.h"
#include "ui/binding/AnimationCurveConverter.h"
#include "ui/binding/EventBinder.h"
#include "ui/binding/EventBinders.h"
#include "ui/binding/GenericBinder.h"
#include "ui/binding/MethodBinder.h"
#include "ui/binding/ObservableCollectionBinder.h"
#include "ui/binding/RemapFloatConverter.h"
#include "ui/binding/StringFormatConverter.h"

namespace ui {
namespace {

using test::AddBinder;
using test::BuildView;
using test::SampleView;

// Drives the binders through small view trees and compares what they deliver with what the view's
// observables emitted. BuildView runs the fill callback first, then collects the binders and
// commits the scope, so target names, converters and listeners have to be set inside the callback:
// by the time it returns, binding has taken place and initial values have been delivered. Most
// tests then change a member of the returned view and check the strings or numbers their listeners
// recorded. Two recording binders log their own callbacks instead, and the converter table test
// needs no view at all.
class OtherView : public SampleView {};

// Records what the typed binder is handed.
class SampleViewBinder : public GenericBinder<OtherView> {
public:
    // Must be set before the scope commits, since Bind and Unbind dereference it without a check.
    // The tests assign it in the fill callback, right after AddBinder returns.
    std::vector<std::string>* log = nullptr;

protected:
    void Bind(OtherView&) override { log->push_back("bind"); }
    void Unbind(OtherView&) override { log->push_back("unbind"); }
};

// Turns the collection events it receives into text, value before index, so that one vector
// comparison checks kind, content and order together: adding 5 to an empty collection gives "add
// 5@0".
class RewardsBinder : public BaseCollectionBinderT<int> {
public:
    std::vector<std::string> seen;

protected:
    void OnAddEvent(const engine::CollectionAddEvent<int>& e) override {
        seen.push_back("add " + std::to_string(e.Value) + "@" + std::to_string(e.Index));
    }
    void OnRemoveEvent(const engine::CollectionRemoveEvent<int>& e) override {
        seen.push_back("remove " + std::to_string(e.Value) + "@" + std::to_string(e.Index));
    }
    void OnResetEvent() override { seen.push_back("reset"); }
};

class BindersTest : public ::testing::Test {
protected:
    std::vector<std::string> log_;  // outlives the player, whose end unbinds the views
    engine::Player player_;
};

// Calls Convert directly on components of a bare object, so the arithmetic is checked apart from
// any binding.
TEST_F(BindersTest, ConvertersMapTheirValues) {
    engine::GameObject& host = engine::GameObject::Create("Converters");
    auto& remap = host.AddComponent<RemapFloatConverter>();
    struct RemapRow {
        float fromX, fromY, toX, toY, value, expected;
    };
    const float inf = std::numeric_limits<float>::infinity();
    for (const RemapRow& row : {
             // The first two rows work out as 10 + (1 - 0) * 10 / 2 = 15 and 10 + (3 - 0) * 10 / 2
             // = 25; the second input lies outside the source range and so does its result.
             RemapRow{0, 2, 10, 20, 1, 15}, RemapRow{0, 2, 10, 20, 3, 25},  // not clamped
             RemapRow{0, 3, 0, 3, 0.1f, 0.1f},   // the product before the division keeps 0.1
             RemapRow{2, 0, 0, 1, 0.5f, 0.75f},  // a falling range
             RemapRow{1, 1, 0, 10, 2, inf},      // an empty range gives infinity...
         }) {
        remap.SetRanges({row.fromX, row.fromY}, {row.toX, row.toY});
        // Exact equality is deliberate: a tolerant comparison would hide the rounding that the 0.1
        // row looks for. The falling range gives (0.5 - 2) * 1 / (0 - 2) = 0.75, and the empty one
        // divides 10 by zero.
        EXPECT_EQ(remap.Convert(row.value), row.expected) << row.value;
    }
    remap.SetRanges({1, 1}, {0, 10});
    // Here the numerator is zero as well, 0 / 0. NaN compares unequal even to itself, so this case
    // cannot be a row of the table above.
    EXPECT_TRUE(std::isnan(remap.Convert(1.0f)));  // ...or NaN, and nothing is thrown

    auto& format = host.AddComponent<StringFormatConverter>();
    struct FormatRow {
        const char* format;
        const char* value;
        const char* expected;
    };
    // A placeholder may occur more than once, and doubled braces stand for literal ones: "{{{0}}}"
    // reads as an escaped brace, the placeholder and another escaped brace, hence "{7}".
    for (const FormatRow& row : {FormatRow{"", "5", "5"}, FormatRow{"x{0}", "5", "x5"},
                                 FormatRow{"{0} / {0}", "ab", "ab / ab"}, FormatRow{"{{{0}}}", "7", "{7}"}}) {
        format.SetFormat(row.format);
        EXPECT_EQ(format.Convert(row.value), row.expected) << row.format;
    }
}

// Two binders watch the same observable, one through a remap and a curve and one directly.
TEST_F(BindersTest, ConvertersChainInTheirOrderBeforeTheBinderSeesTheValue) {
    std::vector<float> seen;
    std::vector<float> raw;
    SampleView& view = BuildView([&](engine::GameObject& root, SampleView&) {
        auto& chained = AddBinder<FloatEventBinder>(root, "Chained");
        chained.Property().targetName = "Progress";
        auto& remap = chained.GetGameObject().AddComponent<RemapFloatConverter>();
        remap.SetRanges({0, 1}, {10, 110});
        auto& curve = chained.GetGameObject().AddComponent<AnimationCurveConverter>();
        curve.SetCurve(engine::AnimationCurve::Linear(0, 0, 100, 1));
        // The remap comes first. Reversed, 0.5 would leave the curve as 0.005 and the remap as 10
        // + 0.005 * 100 = 10.5, so the expected values below also fix the order.
        chained.SetConverters({&remap, &curve});
        // The listener keeps a reference to a local of this test while the view lives on until the
        // player ends, so the observable may only change inside the test body.
        chained.TargetEvent().AddListener([&](float v) { seen.push_back(v); });
        auto& plain = AddBinder<FloatEventBinder>(root, "Plain");
        plain.Property().targetName = "Progress";
        plain.TargetEvent().AddListener([&](float v) { raw.push_back(v); });
    });
    // The second pass through the chain: 0.9 is remapped to 100, the end of the curve, which gives
    // 1.0.
    view.progress.SetValue(0.9f);
    // 0.5 -> 60 -> 0.6; the other order would give 10.5.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_FLOAT_EQ(seen[0], 0.6f);
    EXPECT_FLOAT_EQ(seen[1], 1.0f);
    // The unconverted values show that the chain changes only what its own binder delivers, not
    // the property.
    EXPECT_EQ(raw, (std::vector<float>{0.5f, 0.9f}));
}

// Covers three shapes of event binder: a pair of values, a single value, and a bare signal with or
// without its initial notification.
TEST_F(BindersTest, EventBindersDeliverAtBindingAndOnEveryChange) {
    std::vector<std::string> pairs;
    std::vector<std::string> titles;
    int withInitialOverProperty = 0;
    int withoutInitialOverProperty = 0;
    int withoutInitialOverSubject = 0;
    SampleView& view = BuildView([&](engine::GameObject& root, SampleView&) {
        auto& both = AddBinder<IntIntEventBinder>(root);
        both.Property1().targetName = "Level";
        both.Property2().targetName = "MaxLevel";
        both.TargetEvent().AddListener(
            [&](int a, int b) { pairs.push_back(std::to_string(a) + "/" + std::to_string(b)); });
        auto& title = AddBinder<StringEventBinder>(root);
        title.Property().targetName = "Title";
        title.TargetEvent().AddListener([&](const std::string& t) { titles.push_back(t); });
        struct Row {
            const char* name;
            bool withInitial;
            int* count;
        };
        for (const Row& row :
             {Row{"Pulse", true, &withInitialOverProperty}, Row{"Pulse", false, &withoutInitialOverProperty},
              Row{"showAnimationPlay", false, &withoutInitialOverSubject}}) {
            auto& binder = AddBinder<EventBinder>(root);
            binder.Property().targetName = row.name;
            // Has to be chosen before the commit, because the initial notification arrives during
            // binding.
            binder.SetWithInitial(row.withInitial);
            // The pointer is copied out of the row because the rows are gone when the loop ends,
            // while the listener runs later. Capturing row by reference would leave it dangling.
            int* count = row.count;
            binder.TargetEvent().AddListener([count] { ++*count; });
        }
    });
    // One entry, not two: binding the first property alone delivers nothing, and the pair goes out
    // when the second value arrives.
    EXPECT_EQ(pairs, (std::vector<std::string>{"3/10"}));  // once both have a value
    EXPECT_EQ(titles, (std::vector<std::string>{"5"}));
    EXPECT_EQ(withInitialOverProperty, 1);
    EXPECT_EQ(withoutInitialOverProperty, 0);

    view.level.SetValue(4);
    view.maxLevel.SetValue(12);
    // Each property change delivers by itself with the other side's latest value, so setting both
    // passes through the intermediate "4/10".
    EXPECT_EQ(pairs, (std::vector<std::string>{"3/10", "4/10", "4/12"}));
    // Unit carries no data, so the new value cannot differ from the old one; the forced
    // notification is what makes listeners hear it.
    view.pulse.SetValueAndForceNotify(Unit{});
    EXPECT_EQ(withInitialOverProperty, 2);
    EXPECT_EQ(withoutInitialOverProperty, 1);
    // Without the initial value, one notification is dropped. A property uses that up on the value
    // it replays at binding, but a subject has nothing to replay, so its first OnNext is the one
    // lost and the second is the first to count.
    view.showAnimationPlay.OnNext();  // the subject's first real notification is skipped
    EXPECT_EQ(withoutInitialOverSubject, 0);
    view.showAnimationPlay.OnNext();
    EXPECT_EQ(withoutInitialOverSubject, 1);
}

// The lookup depends on both the name and the value type, and a failure of either is logged with
// the same text.
TEST_F(BindersTest, AMissingNameLogsOnceAndBindsNothing) {
    // Opened before the view is built, since the messages are logged during binding.
    engine::LogCapture capture;
    IntIntEventBinder* pair = nullptr;
    FloatEventBinder* single = nullptr;
    int calls = 0;
    SampleView& view = BuildView([&](engine::GameObject& root, SampleView&) {
        pair = &AddBinder<IntIntEventBinder>(root);
        pair->Property1().targetName = "Levels";
        // This name is not registered either, yet the expected list holds no message for it: the
        // pair stops at its first failed lookup.
        pair->Property2().targetName = "Missing";
        pair->TargetEvent().AddListener([&](int, int) { ++calls; });
        single = &AddBinder<FloatEventBinder>(root);
        single->Property().targetName = "Level";  // an int observable looked up as float
        auto& unnamed = AddBinder<FloatEventBinder>(root);
        (void)unnamed;  // left at "None": no message
    });
    EXPECT_EQ(capture.Messages(engine::LogType::Error),
              (std::vector<std::string>{"Property Levels not found", "Property Level not found"}));
    EXPECT_FALSE(single->IsBound());
    // Level is a real observable, but the pair binder asked for "Levels", so this change must not
    // reach its listener.
    view.level.SetValue(8);
    EXPECT_EQ(calls, 0);
}

// Follows one invoker through its three states: before binding, bound, and unbound by hand.
TEST_F(BindersTest, AMethodInvokerCallsOnlyWhileBound) {
    MethodInvoker* invoker = nullptr;
    SampleView& view = BuildView([&](engine::GameObject& root, SampleView&) {
        invoker = &AddBinder<MethodInvoker>(root);
        invoker->Method().targetName = "CloseSelf";
        // Still inside the fill callback, so the commit has not bound anything; the call has to be
        // a silent no-op.
        invoker->InvokeTargetMethod();  // not yet bound
    });
    EXPECT_TRUE(view.calls.empty());
    invoker->InvokeTargetMethod();
    EXPECT_EQ(view.calls, (std::vector<std::string>{"CloseSelf"}));
    invoker->Unbind(view);
    invoker->InvokeTargetMethod();
    EXPECT_EQ(view.calls.size(), 1u);

    // A separate view covers a method name that is not registered. The single expected message
    // spans both the binding and the later invoke, so calling an unresolved invoker adds no second
    // error.
    engine::LogCapture capture;
    MethodInvoker* unresolved = nullptr;
    BuildView([&](engine::GameObject& root, SampleView&) {
        unresolved = &AddBinder<MethodInvoker>(root);
        unresolved->Method().targetName = "Close";
    });
    unresolved->InvokeTargetMethod();
    EXPECT_EQ(capture.Messages(engine::LogType::Error), (std::vector<std::string>{"Method Close not found"}));
}

// Five binders are created under the root, but only the three direct, active ones may end up in
// the outer controller's list.
TEST_F(BindersTest, TheControllerBindsItsListInOrderAndUnbindsItWhenTheViewGoes) {
    std::vector<std::string> order;
    IntEventBinder* nested = nullptr;
    engine::GameObject* root = nullptr;
    SampleView& view = BuildView([&](engine::GameObject& r, SampleView&) {
        root = &r;
        for (const char* name : {"first", "second", "third"}) {
            auto& binder = AddBinder<IntEventBinder>(r, name);
            binder.Property().targetName = "Level";
            // Capturing name by value copies a pointer to a string literal, which stays valid
            // after the loop; order is a local and is captured by reference.
            binder.TargetEvent().AddListener(
                [&order, name](int v) { order.push_back(std::string(name) + " " + std::to_string(v)); });
        }
        // A nested view with its own binder: left to that view's controller.
        engine::GameObject& inner = engine::GameObject::Create("Inner", &r);
        auto& innerView = inner.AddComponent<SampleView>();
        // BuildView calls CollectBinders on the outer controller only, so this one wakes with
        // nothing to bind.
        inner.AddComponent<UIBinderController>();
        nested = &AddBinder<IntEventBinder>(inner);
        nested->Property().targetName = "Level";
        (void)innerView;
        // An inactive child is not collected.
        engine::GameObject& hidden = engine::GameObject::Create("Hidden", &r);
        hidden.SetActive(false);
        AddBinder<IntEventBinder>(hidden);
    });
    auto* controller = view.GetComponent<UIBinderController>();
    ASSERT_EQ(controller->RegisteredBinders().size(), 3u);
    EXPECT_EQ(order, (std::vector<std::string>{"first 3", "second 3", "third 3"}));
    EXPECT_FALSE(nested->IsBound());  // its own controller has an empty list

    // The second binder goes first: it leaves the list and hears nothing more.
    engine::Object::DestroyImmediate(root->GetChild(1));
    // Child 1 is the object named "second", as the children stand in creation order.
    EXPECT_EQ(controller->RegisteredBinders().size(), 2u);
    // Drops the three deliveries from binding, so that the next comparison holds only what the
    // change to 4 produced.
    order.clear();
    view.level.SetValue(4);
    EXPECT_EQ(order, (std::vector<std::string>{"first 4", "third 4"}));
}

TEST_F(BindersTest, UnbindEndsTheSubscriptionAndNothingHappensForABinderNeverBound) {
    IntEventBinder* binder = nullptr;
    std::vector<int> seen;
    SampleView& view = BuildView([&](engine::GameObject& root, SampleView&) {
        binder = &AddBinder<IntEventBinder>(root);
        binder->Property().targetName = "Level";
        binder->TargetEvent().AddListener([&](int v) { seen.push_back(v); });
    });
    auto* controller = view.GetComponent<UIBinderController>();
    engine::GameObject& extra = engine::GameObject::Create("Extra", &view.GetGameObject());
    // Added after the controller collected its list, so it has no subscription; Unbind has to cope
    // with that.
    auto& never = extra.AddComponent<IntEventBinder>();
    never.Unbind(view);
    // Only the controller component goes. The view and its observables stay alive, so the change
    // to 9 tests the subscription and not a dead source.
    engine::Object::DestroyImmediate(*controller);  // unbinds its list
    view.level.SetValue(9);
    // The 3 is the initial value delivered at binding.
    EXPECT_EQ(seen, (std::vector<int>{3}));
}

// The same binder class is placed under a SampleView and then under an OtherView; only the second
// matches its template argument, and the mismatch passes without a call to Bind.
TEST_F(BindersTest, ATypedBinderIgnoresAViewModelOfAnotherClass) {
    BuildView([&](engine::GameObject& root, SampleView&) { AddBinder<SampleViewBinder>(root).log = &log_; });
    EXPECT_TRUE(log_.empty());
    OtherView& other = BuildView<OtherView>(
        [&](engine::GameObject& root, OtherView&) { AddBinder<SampleViewBinder>(root).log = &log_; });
    EXPECT_EQ(log_, (std::vector<std::string>{"bind"}));
    // Destroying the root object takes its controller and binder along, and the binder still gets
    // its Unbind with the typed view.
    engine::Object::DestroyImmediate(other.GetGameObject());
    EXPECT_EQ(log_, (std::vector<std::string>{"bind", "unbind"}));
}

TEST_F(BindersTest, ACollectionBinderPassesOnAdditionsRemovalsAndResetsOnly) {
    RewardsBinder* binder = nullptr;
    SampleView& view = BuildView([&](engine::GameObject& root, SampleView&) {
        binder = &AddBinder<RewardsBinder>(root);
        binder->Collection().targetName = "Rewards";
    });
    view.rewards.Add(5);
    view.rewards.Add(6);
    // After this the collection is {7, 6}, and the move then makes it {6, 7}. That the removal
    // reports 6 at index 0 proves both silent changes took place.
    view.rewards.SetItem(0, 7);  // a replacement: not passed on
    view.rewards.Move(0, 1);     // nor a move
    view.rewards.RemoveAt(0);
    // Clearing arrives as one reset, with no removal for the 7 that was left.
    view.rewards.Clear();
    EXPECT_EQ(binder->seen, (std::vector<std::string>{"add 5@0", "add 6@1", "remove 6@0", "reset"}));
}

}  // namespace
}  // namespace ui
