#include "engine/reactive/Disposable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/CancellationToken.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/reactive/CompositeDisposable.h"
#include "engine/reactive/ReactiveProperty.h"

namespace engine {
namespace {

TEST(DisposableTest, ActionRunsOnceAcrossCopies) {
    int runs = 0;
    Disposable handle = Disposable::Create([&] { ++runs; });
    Disposable copy = handle;
    EXPECT_FALSE(copy.IsDisposed());
    copy.Dispose();
    handle.Dispose();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(handle.IsDisposed());

    Disposable empty = Disposable::Empty();
    empty.Dispose();
    EXPECT_TRUE(empty.IsDisposed());
}

TEST(CompositeDisposableTest, RemoveClearAndDispose) {
    std::vector<std::string> log;
    auto make = [&](std::string name) { return Disposable::Create([&log, name] { log.push_back(name); }); };
    CompositeDisposable bag;
    Disposable a = make("a");
    bag.Add(a);
    bag.Add(make("b"));
    EXPECT_TRUE(bag.Contains(a));
    EXPECT_TRUE(bag.Remove(a));
    EXPECT_FALSE(bag.Remove(a));
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));

    bag.Clear();  // disposes "b", stays usable
    bag.Add(make("c"));
    EXPECT_EQ(bag.Count(), 1u);
    bag.Dispose();
    bag.Add(make("late"));  // disposed at once
    EXPECT_EQ(bag.Count(), 0u);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "late"}));
}

TEST(CompositeDisposableTest, ItemsMayTouchTheBagWhileItIsDisposed) {
    std::vector<std::string> log;
    CompositeDisposable bag;
    Disposable second = Disposable::Create([&] { log.push_back("second"); });
    bag.Add(Disposable::Create([&] {
        log.push_back("first");
        bag.Remove(second);
        bag.Add(Disposable::Create([&] { log.push_back("added while disposing"); }));
    }));
    bag.Add(second);
    bag.Dispose();
    // Each item disposed exactly once; what arrives after `Dispose` began is disposed at once.
    EXPECT_EQ(log, (std::vector<std::string>{"first", "added while disposing", "second"}));
}

TEST(CompositeDisposableTest, DestructionDisposesItems) {
    int runs = 0;
    {
        CompositeDisposable bag;
        Disposable::Create([&] { ++runs; }).AddTo(bag);
    }
    EXPECT_EQ(runs, 1);
}

TEST(DisposableTest, AddToTokenDisposesOnCancel) {
    int runs = 0;
    CancellationTokenSource source;
    Disposable handle = Disposable::Create([&] { ++runs; }).AddTo(source.Token());
    EXPECT_EQ(runs, 0);
    source.Cancel();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(handle.IsDisposed());

    // An already cancelled token disposes at once.
    Disposable::Create([&] { ++runs; }).AddTo(source.Token());
    EXPECT_EQ(runs, 2);

    // Disposed first, then cancelled: the action does not run again and the token holds nothing.
    CancellationTokenSource other;
    Disposable early = Disposable::Create([&] { ++runs; }).AddTo(other.Token());
    early.Dispose();
    other.Cancel();
    EXPECT_EQ(runs, 3);

    // Tied to two lifetimes: the first to end disposes it, the second finds nothing to do.
    CancellationTokenSource shortLived;
    CancellationTokenSource longLived;
    Disposable both = Disposable::Create([&] { ++runs; }).AddTo(longLived.Token()).AddTo(shortLived.Token());
    shortLived.Cancel();
    longLived.Cancel();
    EXPECT_EQ(runs, 4);

    // The token that never cancels keeps the handle alive.
    Disposable kept = Disposable::Create([&] { ++runs; }).AddTo(CancellationToken::None());
    EXPECT_FALSE(kept.IsDisposed());
}

// Follows a property for as long as it lives.
class Follower : public Component {
public:
    Follower(ReactiveProperty<int>& source, std::vector<int>& seen) {
        source.Subscribe([this, &seen](int v) { seen.push_back(v + offset_); }).AddTo(*this);
    }

private:
    int offset_ = 100;
};

TEST(DisposableTest, AddToComponentEndsWithTheComponent) {
    Player player;
    ReactiveProperty<int> source(1);
    std::vector<int> seen;

    auto& deferred = GameObject::Create("deferred");
    deferred.AddComponent<Follower>(source, seen);
    Object::Destroy(deferred);
    source.SetValue(2);  // still alive until the end of the frame
    player.StepFrame();
    source.SetValue(3);
    EXPECT_EQ(seen, (std::vector<int>{101, 102}));

    // A component that never woke up (inactive object) still ends its subscriptions.
    auto& inactive = GameObject::Create("inactive");
    inactive.SetActive(false);
    inactive.AddComponent<Follower>(source, seen);
    Object::DestroyImmediate(inactive);
    source.SetValue(4);
    EXPECT_EQ(seen, (std::vector<int>{101, 102, 103}));
    EXPECT_FALSE(source.HasObservers());
}

}  // namespace
}  // namespace engine
