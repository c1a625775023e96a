/*
 * Exercises the observable sources and operators: what a subscriber hears on joining, what is
 * filtered or skipped, and when completion arrives. A `ReactiveProperty` delivers its current
 * value at subscription, whereas a `Subject` delivers only what comes later, and most expected
 * sequences here follow from that difference. Handles returned by `Subscribe` are often dropped,
 * which does not end the subscription; only disposing does.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/reactive/CombineLatest.h"
#include "engine/reactive/CompositeDisposable.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/reactive/Subject.h"

namespace engine {
namespace {

TEST(ObservableTest, OperatorsFilterMapAndSkip) {
    ReactiveProperty<int> property(5);
    std::vector<std::string> seen;
    // The initial 5 and the later 7 are odd and stop at `Where`, so `Select` turns only 6 and 8
    // into text.
    property.Where([](int v) { return v % 2 == 0; })
        .Select([](int v) { return std::to_string(v); })
        .Subscribe([&](const std::string& s) { seen.push_back(s); });
    std::vector<int> skipped;
    // The value delivered at subscription counts towards the skip: 5 and 6 are swallowed, 7 and 8
    // pass.
    property.Skip(2).Subscribe([&](int v) { skipped.push_back(v); });
    for (int v : {6, 7, 8}) {
        property.SetValue(v);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"6", "8"}));
    EXPECT_EQ(skipped, (std::vector<int>{7, 8}));
}

TEST(ObservableTest, SubscribeWithoutInitialSkipsOnlyTheFirstValue) {
    ReactiveProperty<int> property(5);
    std::vector<int> later;
    property.SubscribeWithoutInitial([&](int v) { later.push_back(v); });
    EXPECT_TRUE(later.empty());
    property.SetValue(6);
    // Setting an equal value notifies nobody. The second 6 in the log comes from the forced
    // notification that follows.
    property.SetValue(6);
    property.SetValueAndForceNotify(6);
    EXPECT_EQ(later, (std::vector<int>{6, 6}));

    // Each subscription counts on its own; on a subject the first notification is the one skipped.
    Subject<int> subject;
    std::vector<int> fromSubject;
    auto derived = subject.AsObservable();
    derived.SubscribeWithoutInitial([&](int v) { fromSubject.push_back(v); });
    subject.OnNext(1);
    // Joins after 1, so its own skip consumes 2 and it first reports 3, as 30. The earlier
    // subscription has already used up its skip on 1.
    derived.SubscribeWithoutInitial([&](int v) { fromSubject.push_back(v * 10); });
    subject.OnNext(2);
    subject.OnNext(3);
    EXPECT_EQ(fromSubject, (std::vector<int>{2, 3, 30}));
}

TEST(ObservableTest, SubjectDeliversOnlyLaterNotificationsAndCompletes) {
    Subject<int> subject;
    subject.OnNext(1);
    std::vector<std::string> log;
    subject.Subscribe([&](int v) { log.push_back(std::to_string(v)); }, [&] { log.push_back("done"); });
    EXPECT_TRUE(subject.HasObservers());
    subject.OnNext(2);
    subject.OnCompleted();
    subject.OnNext(3);
    EXPECT_FALSE(subject.HasObservers());
    // Subscribing to a completed subject runs the completion callback at once and delivers no
    // value.
    subject.Subscribe([&](int v) { log.push_back(std::to_string(v)); }, [&] { log.push_back("late done"); });
    EXPECT_EQ(log, (std::vector<std::string>{"2", "done", "late done"}));
}

// Unlike a nested `Event::Raise`, a nested `OnNext` waits until every observer has had the current
// notification, so "b" hears the first signal before "a1" is logged.
TEST(ObservableTest, SubjectQueuesNotificationsMadeInsideItsOwnDelivery) {
    Subject<> signal;
    std::vector<std::string> log;
    int fired = 0;
    signal.Subscribe([&] {
        log.push_back("a" + std::to_string(fired));
        // Only the first delivery signals again; without this guard the handler would feed itself
        // without end.
        if (fired++ == 0) {
            signal.OnNext();
        }
    });
    signal.Subscribe([&] { log.push_back("b"); });
    signal.OnNext();
    EXPECT_EQ(log, (std::vector<std::string>{"a0", "b", "a1", "b"}));
}

TEST(ObservableTest, CombineLatestPairs) {
    ReactiveProperty<int> health(5);
    Subject<bool> infinite;
    std::vector<std::pair<int, bool>> pairs;
    Disposable combined =
        CombineLatest(health, infinite).Subscribe([&](const std::pair<int, bool>& p) { pairs.push_back(p); });
    health.SetValue(4);
    EXPECT_TRUE(pairs.empty());  // nothing until both delivered
    // The first pair takes the latest health, 4. The initial 5 was overwritten while the other
    // side had nothing to offer.
    infinite.OnNext(false);
    health.SetValue(3);
    infinite.OnNext(true);
    EXPECT_EQ(pairs, (std::vector<std::pair<int, bool>>{{4, false}, {3, false}, {3, true}}));

    combined.Dispose();
    health.SetValue(2);
    EXPECT_EQ(pairs.size(), 3u);
    // Disposing the combined handle must release the subscriptions on both sources, not just
    // silence the callback.
    EXPECT_FALSE(health.HasObservers());
    EXPECT_FALSE(infinite.HasObservers());
}

TEST(ObservableTest, CombineLatestOfTwoPropertiesPairsAtOnceAndCompletes) {
    ReactiveProperty<int> found(0);
    ReactiveProperty<int> required(3);
    std::vector<float> progress;
    bool completed = false;
    // Both properties hold a value, so 0 / 3 is reported on subscribing and 3 / 3 after `found`
    // changes. The last 3 from `found` is kept after it is disposed, which gives 3 / 6 = 0.5.
    CombineLatest(found, required, [](int f, int r) {
        return static_cast<float>(f) / static_cast<float>(r);
    }).Subscribe([&](float p) { progress.push_back(p); }, [&] { completed = true; });
    found.SetValue(3);
    EXPECT_EQ(progress, (std::vector<float>{0.0f, 1.0f}));
    found.Dispose();
    EXPECT_FALSE(completed);  // the other side may still deliver
    required.SetValue(6);
    required.Dispose();
    EXPECT_TRUE(completed);
    EXPECT_EQ(progress, (std::vector<float>{0.0f, 1.0f, 0.5f}));
}

TEST(ObservableTest, StoredOperatorOutlivesItsSource) {
    auto property = std::make_unique<ReactiveProperty<int>>(1);
    Observable<int> doubled = property->Select([](int v) { return v * 2; });
    std::vector<int> seen;
    Disposable handle = doubled.Subscribe([&](int v) { seen.push_back(v); });
    property->SetValue(2);
    property.reset();
    bool completed = false;
    // The source is gone, yet the stored operator can still be subscribed to: it completes at once
    // and adds no value to `seen`.
    doubled.Subscribe([&](int v) { seen.push_back(v); }, [&] { completed = true; });
    handle.Dispose();
    EXPECT_EQ(seen, (std::vector<int>{2, 4}));
    EXPECT_TRUE(completed);
}

// The element type must match exactly: an int source does not cast to a float observable, and a
// `Subject<>` shows up as an observable of `Unit`.
TEST(ObservableTest, UntypedRootRecoversTheTypedObservable) {
    ReactiveProperty<int> number(1);
    Subject<> signal;
    std::vector<IObservableBase*> table{&number, &signal};
    EXPECT_NE(dynamic_cast<IObservable<int>*>(table[0]), nullptr);
    EXPECT_NE(dynamic_cast<IReadOnlyReactiveProperty<int>*>(table[0]), nullptr);
    EXPECT_EQ(dynamic_cast<IObservable<float>*>(table[0]), nullptr);
    EXPECT_NE(dynamic_cast<IObservable<Unit>*>(table[1]), nullptr);
}

TEST(ObservableTest, EmptyCallbacksAreRejected) {
    Subject<int> subject;
    EXPECT_THROW(subject.Subscribe(std::function<void(const int&)>{}), ArgumentNullException);
    // The bad count is rejected when the operator is built, before anyone subscribes.
    EXPECT_THROW(subject.Skip(-1), ArgumentOutOfRangeException);
}

}  // namespace
}  // namespace engine
