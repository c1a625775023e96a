/*
 * Checks that `ReactiveCollection` reports each change with the right indexes and in the right
 * order. `CollectionLog` subscribes to all six report streams and turns them into one list of
 * lines, so the order between streams can be compared too. An item report comes before the count
 * report of the same change, and replacing or moving an item leaves the count stream silent.
 */
#include "engine/reactive/ReactiveCollection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// Logs every report of a collection as text.
struct CollectionLog {
    std::vector<std::string> lines;
    std::vector<Disposable> handles;

    // The handlers capture `this`, so the log must stay at one address, neither copied nor moved,
    // for as long as the list can report.
    explicit CollectionLog(const IReadOnlyReactiveCollection<std::string>& list) {
        handles.push_back(list.ObserveAdd().Subscribe(
            [this](const auto& e) { lines.push_back("add " + e.Value + "@" + std::to_string(e.Index)); }));
        handles.push_back(list.ObserveRemove().Subscribe(
            [this](const auto& e) { lines.push_back("remove " + e.Value + "@" + std::to_string(e.Index)); }));
        handles.push_back(list.ObserveReplace().Subscribe([this](const auto& e) {
            lines.push_back("replace " + e.OldValue + ">" + e.NewValue + "@" + std::to_string(e.Index));
        }));
        handles.push_back(list.ObserveMove().Subscribe([this](const auto& e) {
            lines.push_back("move " + e.Value + " " + std::to_string(e.OldIndex) + ">" +
                            std::to_string(e.NewIndex));
        }));
        handles.push_back(list.ObserveReset().Subscribe([this] { lines.push_back("reset"); }));
        handles.push_back(list.ObserveCountChanged().Subscribe(
            [this](int c) { lines.push_back("count " + std::to_string(c)); }));
    }
};

TEST(ReactiveCollectionTest, ReportsEveryKindOfChange) {
    ReactiveCollection<std::string> list;
    CollectionLog log(list);
    list.Add("a");
    list.Insert(0, "b");
    list.Add("c");
    list.SetItem(1, "d");
    // The list goes from b, d, c to d, c, b and back again. The new index is the item's position
    // after the move, not a slot counted before it was taken out.
    list.Move(0, 2);
    list.Move(2, 0);
    EXPECT_TRUE(list.Remove("c"));
    // A value that is not found returns false and leaves no line in the log.
    EXPECT_FALSE(list.Remove("zzz"));
    list.RemoveAt(0);
    EXPECT_EQ(list.Items(), (std::vector<std::string>{"d"}));
    list.Clear();
    list.Clear();  // an empty list still reports the reset, but no count change
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"add a@0", "count 1", "add b@0", "count 2", "add c@2", "count 3",
                                        "replace a>d@1", "move b 0>2", "move b 2>0", "remove c@2", "count 2",
                                        "remove b@0", "count 1", "reset", "count 0", "reset"}));
}

TEST(ReactiveCollectionTest, BadIndexesThrowAndChangeNothing) {
    ReactiveCollection<std::string> list(std::vector<std::string>{"a"});
    CollectionLog log(list);
    // With one item the end position is 1, so 2 would leave a gap.
    EXPECT_THROW(list.Insert(2, "x"), ArgumentOutOfRangeException);
    EXPECT_THROW(list.Insert(-1, "x"), ArgumentOutOfRangeException);
    EXPECT_THROW(list.RemoveAt(1), ArgumentOutOfRangeException);
    EXPECT_THROW(list.SetItem(1, "x"), ArgumentOutOfRangeException);
    EXPECT_THROW(list.Move(0, 1), ArgumentOutOfRangeException);
    // The cast discards the result on purpose; only the throw matters.
    EXPECT_THROW((void)list[1], ArgumentOutOfRangeException);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_TRUE(log.lines.empty());
}

// The handler removes "a" while its add is still being reported. The log must still finish "count
// 1" before "remove a", so observers of any stream see the changes one after another.
TEST(ReactiveCollectionTest, ChangeMadeInsideAReportFollowsTheWholeReport) {
    ReactiveCollection<std::string> list;
    std::vector<std::string> lines;
    list.ObserveAdd().Subscribe([&](const auto& e) {
        lines.push_back("add " + e.Value);
        // The check limits the removal to the item this test adds, whose index is known to be 0.
        if (e.Value == "a") {
            list.RemoveAt(0);
        }
    });
    list.ObserveRemove().Subscribe([&](const auto& e) { lines.push_back("remove " + e.Value); });
    list.ObserveCountChanged().Subscribe([&](int c) { lines.push_back("count " + std::to_string(c)); });
    list.Add("a");
    EXPECT_EQ(lines, (std::vector<std::string>{"add a", "count 1", "remove a", "count 0"}));
    EXPECT_EQ(list.Count(), 0);
}

TEST(ReactiveCollectionTest, DisposeCompletesObserversAndKeepsTheItems) {
    ReactiveCollection<std::string> list;
    bool completed = false;
    int adds = 0;
    list.ObserveAdd().Subscribe([&](const auto&) { ++adds; }, [&] { completed = true; });
    list.Dispose();
    // Disposing ends the reports but not the list: the item is stored and the count becomes 1,
    // while `adds` stays 0.
    list.Add("a");
    EXPECT_TRUE(completed);
    EXPECT_EQ(adds, 0);
    EXPECT_EQ(list.Count(), 1);
}

}  // namespace
}  // namespace engine
