/*
 * Checks a dictionary that keeps two forms of its data: a list of stored pairs, which is what gets
 * serialized, and a lookup built from it. Code that fills the list directly has to call
 * OnAfterDeserialize before reading, while Add and Clear update both forms. Duplicate keys are
 * treated differently by the two routes.
 */
#include "framework/util/SerializableReadOnlyDictionary.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace {

// The order matters to the JSON test, which writes keys as numbers: Bone is 1 and Whistle is 2.
enum class BoosterId : std::uint8_t { Magnifier, Bone, Whistle };
using Dictionary = framework::SerializableReadOnlyDictionary<BoosterId, int>;
using Entries = std::vector<std::pair<BoosterId, int>>;

// Copies the entries in iteration order, so comparisons check the order too.
Entries EntriesOf(const Dictionary& dictionary) {
    return Entries(dictionary.begin(), dictionary.end());
}

TEST(SerializableReadOnlyDictionaryTest, LoadingKeepsTheLastDuplicateAndTheStoredPairs) {
    Dictionary dictionary;
    // Bone appears twice. The lookup keeps its first position but takes the last value, 3, while
    // the stored list still holds all three pairs.
    dictionary.Items() = {{BoosterId::Bone, 1}, {BoosterId::Whistle, 2}, {BoosterId::Bone, 3}};
    dictionary.OnAfterDeserialize();

    EXPECT_EQ(dictionary.Count(), 2);
    EXPECT_EQ(dictionary[BoosterId::Bone], 3);
    EXPECT_EQ(dictionary[BoosterId::Whistle], 2);
    EXPECT_EQ(dictionary.Items().size(), 3u);
    EXPECT_EQ(EntriesOf(dictionary), (Entries{{BoosterId::Bone, 3}, {BoosterId::Whistle, 2}}));
    EXPECT_EQ(dictionary.Keys(), (std::vector<BoosterId>{BoosterId::Bone, BoosterId::Whistle}));
    EXPECT_EQ(dictionary.Values(), (std::vector<int>{3, 2}));
}

TEST(SerializableReadOnlyDictionaryTest, AddKeepsTheFirstValue) {
    Dictionary dictionary;
    dictionary.Add(BoosterId::Bone, 1);
    // Unlike loading, adding a key that exists changes neither the value nor the stored list.
    dictionary.Add(BoosterId::Bone, 2);
    EXPECT_EQ(dictionary[BoosterId::Bone], 1);
    EXPECT_EQ(dictionary.Items().size(), 1u);

    dictionary.Clear();
    EXPECT_EQ(dictionary.Count(), 0);
    EXPECT_TRUE(dictionary.Items().empty());
    dictionary.Add(BoosterId::Bone, 7);
    EXPECT_EQ(EntriesOf(dictionary), (Entries{{BoosterId::Bone, 7}}));
}

TEST(SerializableReadOnlyDictionaryTest, LoadedPairsReplaceDefaultsFilledInCode) {
    Dictionary dictionary;
    dictionary.Add(BoosterId::Magnifier, 3);
    dictionary.Add(BoosterId::Bone, 3);
    // Replaces the stored pairs only. The rebuild then has to drop the two defaults from the
    // lookup and not merge them with the loaded pair.
    dictionary.Items() = {{BoosterId::Whistle, 9}};
    dictionary.OnAfterDeserialize();
    EXPECT_EQ(EntriesOf(dictionary), (Entries{{BoosterId::Whistle, 9}}));
    EXPECT_FALSE(dictionary.ContainsKey(BoosterId::Bone));
}

TEST(SerializableReadOnlyDictionaryTest, MissingKeys) {
    Dictionary dictionary;
    dictionary.OnAfterDeserialize();
    EXPECT_EQ(dictionary.Count(), 0);
    EXPECT_EQ(dictionary.begin(), dictionary.end());
    EXPECT_FALSE(dictionary.ContainsKey(BoosterId::Bone));
    int value = 5;
    // A failed lookup resets the output from 5 to 0, while the index operator throws for the same
    // key.
    EXPECT_FALSE(dictionary.TryGetValue(BoosterId::Bone, value));
    EXPECT_EQ(value, 0);
    EXPECT_THROW(dictionary[BoosterId::Bone], engine::KeyNotFoundException);
}

TEST(SerializableReadOnlyDictionaryTest, JsonRoundTripKeepsTheStoredForm) {
    const auto json =
        nlohmann::json::parse(R"([{"key":1,"value":4},{"key":2,"value":5},{"key":1,"value":6}])");
    // Reading from JSON rebuilds the lookup by itself, so the last value for key 1 is found at
    // once. Writing goes by the stored list, so the duplicate pair survives the round trip.
    const auto dictionary = json.get<Dictionary>();
    EXPECT_EQ(dictionary[BoosterId::Bone], 6);
    EXPECT_EQ(nlohmann::json(dictionary), json);
}

TEST(SerializableReadOnlyDictionaryTest, ANullPointerKeyFailsTheRebuild) {
    // Uses a pointer as key type because an enum key can't be null.
    framework::SerializableReadOnlyDictionary<const int*, int> dictionary;
    dictionary.Items() = {{nullptr, 1}};
    EXPECT_THROW(dictionary.OnAfterDeserialize(), engine::ArgumentNullException);
}

}  // namespace
