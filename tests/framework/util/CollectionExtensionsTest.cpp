/*
 * Exercises the collection helpers on vectors, linked lists and forward-only sequences. Passing a
 * range function in place of the random source makes shuffling and picking predictable, so exact
 * results and requested bounds can be compared; the default source is checked only for reachable
 * positions and values. Empty input is an error for random picks and for the maximum, but yields a
 * default value for the clamped lookup.
 */
#include "framework/util/CollectionExtensions.h"

#include <gtest/gtest.h>

#include <forward_list>
#include <list>
#include <string>
#include <utility>
#include <vector>

using framework::CollectionExtensions;

namespace {

TEST(CollectionExtensionsTest, ShuffleFollowsTheRangeFunction) {
    struct Case {
        const char* name;
        framework::RangeFunc range;
        std::vector<char> input;
        std::vector<char> expected;
    };
    // The upper bound is exclusive, so max - 1 is the last valid index. For a, b, c the upper
    // function swaps position 0 with 2, giving c, b, a, then 1 with 2, giving c, a, b. The lower
    // function swaps each element with itself.
    const framework::RangeFunc lower = [](int min, int) { return min; };
    const framework::RangeFunc upper = [](int, int max) { return max - 1; };
    const std::vector<Case> cases = {
        {"empty", upper, {}, {}},
        {"single", upper, {'a'}, {'a'}},
        {"lower bound keeps order", lower, {'a', 'b', 'c', 'd'}, {'a', 'b', 'c', 'd'}},
        {"upper bound rotates", upper, {'a', 'b', 'c'}, {'c', 'a', 'b'}},
    };
    // Copied for each case, because Shuffle changes the list in place and the cases are const.
    for (auto c : cases) {
        CollectionExtensions::Shuffle(c.input, c.range);
        EXPECT_EQ(c.input, c.expected) << c.name;
    }
}

TEST(CollectionExtensionsTest, ShuffleAsksForTheRemainingRange) {
    std::vector<std::pair<int, int>> asked;
    std::vector<int> list{1, 2, 3};
    CollectionExtensions::Shuffle(list, [&](int min, int max) {
        asked.emplace_back(min, max);
        return min;
    });
    // The lower bound moves up by one while the upper stays at the size; the last request, {2, 3},
    // leaves a single choice.
    EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{0, 3}, {1, 3}, {2, 3}}));
}

TEST(CollectionExtensionsTest, ShuffleWithTheRandomSourceReachesEveryPosition) {
    // Indexed by element, then position. With an even shuffle, 600 runs make it practically
    // impossible for one of the nine pairs to be missed by chance.
    bool seen[3][3] = {};
    for (int run = 0; run < 600; ++run) {
        std::vector<int> list{0, 1, 2};
        CollectionExtensions::Shuffle(list);
        for (int position = 0; position < 3; ++position) {
            seen[list[position]][position] = true;
        }
    }
    for (int element = 0; element < 3; ++element) {
        for (int position = 0; position < 3; ++position) {
            EXPECT_TRUE(seen[element][position]) << element << " never reached " << position;
        }
    }
}

TEST(CollectionExtensionsTest, ARangeFunctionOutsideTheListFailsWithTheIndexError) {
    std::vector<int> list{1, 2, 3};
    // Returning max gives index 3 in a list of three, one past the end.
    EXPECT_THROW(CollectionExtensions::Shuffle(list, [](int, int max) { return max; }),
                 engine::ArgumentOutOfRangeException);
    EXPECT_THROW(CollectionExtensions::GetRandom(
                     list, [](int, int max) { return max; }, false),
                 engine::ArgumentOutOfRangeException);
}

TEST(CollectionExtensionsTest, GetRandomTellsTheRandomizerItsBound) {
    const std::vector<int> list{10, 20, 30, 40};
    std::pair<int, int> asked;
    auto randomizer = [&](int min, int max) {
        asked = {min, max};
        return min;
    };
    // The flag says that the randomizer's upper bound is inclusive: for four elements it is told 3
    // when true and 4 when false.
    EXPECT_EQ(CollectionExtensions::GetRandom(list, randomizer, true), 10);
    EXPECT_EQ(asked, std::make_pair(0, 3));
    CollectionExtensions::GetRandom(list, randomizer, false);
    EXPECT_EQ(asked, std::make_pair(0, 4));
}

TEST(CollectionExtensionsTest, GetRandomOnListsAndSequences) {
    const std::vector<int> list{7, 8, 9};
    const std::forward_list<int> sequence{7, 8, 9};
    for (int run = 0; run < 50; ++run) {
        const int fromList = CollectionExtensions::GetRandom(list);
        const int fromSequence = CollectionExtensions::GetRandom(sequence);
        EXPECT_TRUE(fromList >= 7 && fromList <= 9);
        EXPECT_TRUE(fromSequence >= 7 && fromSequence <= 9);
    }
    // There is no element to return, so an empty input throws, whether or not the collection can
    // be indexed.
    EXPECT_THROW(CollectionExtensions::GetRandom(std::vector<int>{}), engine::ArgumentOutOfRangeException);
    EXPECT_THROW(CollectionExtensions::GetRandom(std::forward_list<int>{}),
                 engine::ArgumentOutOfRangeException);
}

TEST(CollectionExtensionsTest, GetClampElementAtClampsTheIndex) {
    const std::vector<int> list{10, 20, 30};
    const std::forward_list<int> sequence{10, 20, 30};
    // Indexes below 0 become 0 and those past the end become the last: -5 gives 10, and 7 gives
    // 30.
    const std::pair<int, int> cases[] = {{-5, 10}, {0, 10}, {1, 20}, {2, 30}, {7, 30}};
    for (auto [index, expected] : cases) {
        EXPECT_EQ(CollectionExtensions::GetClampElementAt(list, index), expected) << index;
        EXPECT_EQ(CollectionExtensions::GetClampElementAt(sequence, index), expected) << index;
    }
    EXPECT_EQ(CollectionExtensions::GetClampElementAt(std::vector<std::string>{}, 3), "");
    EXPECT_EQ(CollectionExtensions::GetClampElementAt(std::forward_list<int>{}, 0), 0);
}

TEST(CollectionExtensionsTest, MaxByKeepsTheFirstOfEqualKeysAndCallsTheSelectorOncePerElement) {
    // b and c tie at 5, and the earlier one must win, so a later equal key may not replace the
    // best so far.
    const std::vector<std::pair<char, float>> list{{'a', 2}, {'b', 5}, {'c', 5}, {'d', 1}};
    int calls = 0;
    auto best = CollectionExtensions::MaxBy(list, [&](const auto& e) {
        ++calls;
        return e.second;
    });
    EXPECT_EQ(best.first, 'b');
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(CollectionExtensions::MaxBy(std::vector<int>{3}, [](int v) { return float(v); }), 3);
    EXPECT_THROW(CollectionExtensions::MaxBy(std::vector<int>{}, [](int v) { return float(v); }),
                 engine::ArgumentOutOfRangeException);
}

TEST(CollectionExtensionsTest, RemoveWhereRemovesEveryMatch) {
    std::vector<int> list{1, 2, 3, 2, 4};
    EXPECT_FALSE(CollectionExtensions::RemoveWhere(list, [](int v) { return v > 10; }));
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3, 2, 4}));
    // The result says whether anything was removed, and the elements that remain keep their order.
    EXPECT_TRUE(CollectionExtensions::RemoveWhere(list, [](int v) { return v % 2 == 0; }));
    EXPECT_EQ(list, (std::vector<int>{1, 3}));

    std::list<std::string> names{"x", "y", "x"};
    EXPECT_TRUE(CollectionExtensions::RemoveWhere(names, [](const std::string& s) { return s == "x"; }));
    EXPECT_EQ(names, (std::list<std::string>{"y"}));
}

TEST(CollectionExtensionsTest, RemoveWhereLeavesTheCollectionWhenThePredicateThrows) {
    std::vector<int> list{1, 2, 3};
    EXPECT_THROW(CollectionExtensions::RemoveWhere(list,
                                                   [](int v) {
                                                       // 1 and 2 have already matched when 3 throws, yet
                                                       // they must still be in the list, so matches may not
                                                       // be erased as they are found.
                                                       if (v == 3) {
                                                           throw engine::InvalidOperationException();
                                                       }
                                                       return true;
                                                   }),
                 engine::InvalidOperationException);
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3}));
}

}  // namespace
