#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/reactive/CombineLatest.h"
#include "engine/reactive/CompositeDisposable.h"
#include "engine/reactive/ReactiveCollection.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/reactive/Subject.h"

namespace engine {
namespace {

TEST(ObservableTest, OperatorsFilterMapAndSkip) {
    ReactiveProperty<int> property(5);
    std::vector<std::string> seen;
    property.Where([](int v) { return v % 2 == 0; })
        .Select([](int v) { return std::to_string(v); })
        .Subscribe([&](const std::string& s) { seen.push_back(s); });
    std::vector<int> later;
    property.SubscribeWithoutInitial([&](int v) { later.push_back(v); });
    for (int v : {6, 7, 8}) {
        property.SetValue(v);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"6", "8"}));
    EXPECT_EQ(later, (std::vector<int>{6, 7, 8}));
}

TEST(ObservableTest, CombineLatestPairs) {
    ReactiveProperty<int> health(5);
    Subject<bool> infinite;
    std::vector<std::pair<int, bool>> pairs;
    CombineLatest(health, infinite).Subscribe([&](const std::pair<int, bool>& p) { pairs.push_back(p); });
    health.SetValue(4);
    EXPECT_TRUE(pairs.empty());
    infinite.OnNext(false);
    health.SetValue(3);
    infinite.OnNext(true);
    EXPECT_EQ(pairs, (std::vector<std::pair<int, bool>>{{4, false}, {3, false}, {3, true}}));
}

TEST(ObservableTest, ValuelessSubjectAndComposite) {
    Subject<> signal;
    int calls = 0;
    CompositeDisposable bag;
    signal.Subscribe([&] { ++calls; }).AddTo(bag);
    signal.OnNext();
    bag.Dispose();
    signal.OnNext();
    EXPECT_EQ(calls, 1);
    signal.Subscribe([&] { ++calls; }).AddTo(bag);
    signal.OnNext();
    EXPECT_EQ(calls, 1);
}

TEST(ObservableTest, CollectionReportsChanges) {
    ReactiveCollection<std::string> list;
    std::vector<std::string> log;
    list.ObserveAdd().Subscribe([&](const CollectionAddEvent<std::string>& e) {
        log.push_back("add " + e.Value + "@" + std::to_string(e.Index));
    });
    list.ObserveRemove().Subscribe([&](const CollectionRemoveEvent<std::string>& e) {
        log.push_back("remove " + e.Value + "@" + std::to_string(e.Index));
    });
    list.ObserveReplace().Subscribe([&](const CollectionReplaceEvent<std::string>& e) {
        log.push_back("replace " + e.OldValue + ">" + e.NewValue);
    });
    list.ObserveMove().Subscribe(
        [&](const CollectionMoveEvent<std::string>& e) { log.push_back("move " + e.Value); });
    list.ObserveReset().Subscribe([&] { log.push_back("reset"); });
    list.ObserveCountChanged().Subscribe([&](int c) { log.push_back("count " + std::to_string(c)); });
    list.Add("a");
    list.Insert(0, "b");
    list.SetItem(1, "c");
    list.Move(0, 1);
    list.Remove("b");
    list.Clear();
    EXPECT_EQ(log, (std::vector<std::string>{"add a@0", "count 1", "add b@0", "count 2", "replace a>c",
                                             "move b", "remove b@1", "count 1", "reset", "count 0"}));
}

}  // namespace
}  // namespace engine
