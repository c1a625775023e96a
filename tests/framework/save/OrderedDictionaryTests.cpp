/*
 * Pins down the order in which OrderedDictionary and OrderedSet list their entries. They enumerate
 * by slot, and a new entry takes the most recently freed slot before a new one is added at the
 * end. The order is therefore that of insertion only until something is removed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/save/OrderedDictionary.h"

namespace framework {
namespace {

std::vector<std::string> Keys(const OrderedDictionary<std::string, int>& dictionary) {
    std::vector<std::string> keys;
    for (const auto& entry : dictionary) {
        keys.push_back(entry.key);
    }
    return keys;
}

TEST(OrderedDictionaryTest, EnumeratesInInsertionOrderAndReusesTheNewestFreedSlot) {
    OrderedDictionary<std::string, int> dictionary;
    for (int i = 0; i < 6; ++i) {
        dictionary.Set("k" + std::to_string(i), i);
    }
    EXPECT_EQ(Keys(dictionary), (std::vector<std::string>{"k0", "k1", "k2", "k3", "k4", "k5"}));

    dictionary.Set("k2", 20);  // replacing keeps the position
    EXPECT_TRUE(dictionary.Remove("k1"));
    EXPECT_TRUE(dictionary.Remove("k4"));
    // A failed removal must not free the slot a second time, or "a" and "b" below would both be
    // given it.
    EXPECT_FALSE(dictionary.Remove("k4"));
    dictionary.Set("a", 100);  // takes k4's slot, the last one freed
    dictionary.Set("b", 101);  // then k1's
    dictionary.Set("c", 102);  // then a new slot at the end
    EXPECT_EQ(Keys(dictionary), (std::vector<std::string>{"k0", "b", "k2", "k3", "a", "k5", "c"}));
    EXPECT_EQ(dictionary.size(), 7u);
    EXPECT_EQ(dictionary.At("k2"), 20);
    EXPECT_EQ(dictionary.Find("k1"), nullptr);
}

TEST(OrderedDictionaryTest, LookupsSurviveGrowthAndClear) {
    OrderedDictionary<int, int> dictionary;
    for (int i = 0; i < 1000; ++i) {
        dictionary.Add(i * 7, i);
    }
    for (int i = 0; i < 1000; i += 2) {
        // Takes out the even values of i, which leaves the odd multiples of 7.
        dictionary.Remove(i * 7);
    }
    for (int i = 0; i < 1000; ++i) {
        EXPECT_EQ(dictionary.ContainsKey(i * 7), i % 2 == 1) << i;
    }
    // Key 7 belongs to i = 1 and is still there, so Add refuses it where Set would replace the
    // value. Key 0 was removed.
    EXPECT_THROW(dictionary.Add(7, 0), engine::ArgumentException);
    EXPECT_THROW(dictionary.At(0), engine::KeyNotFoundException);
    dictionary.Clear();
    EXPECT_TRUE(dictionary.empty());
    EXPECT_FALSE(dictionary.ContainsKey(7));
    // The table must remain usable after Clear.
    dictionary.Set(7, 1);
    EXPECT_EQ(dictionary.At(7), 1);
}

TEST(OrderedSetTest, CollapsesRepeatsAndKeepsOrder) {
    OrderedSet<int> set;
    EXPECT_TRUE(set.Add(3));
    EXPECT_TRUE(set.Add(1));
    EXPECT_FALSE(set.Add(3));
    EXPECT_TRUE(set.Add(2));
    set.Remove(1);
    // 9 moves into the slot that 1 left, between 3 and 2. The repeated 3 took no slot.
    set.Add(9);
    std::vector<int> items(set.begin(), set.end());
    EXPECT_EQ(items, (std::vector<int>{3, 9, 2}));
}

}  // namespace
}  // namespace framework
