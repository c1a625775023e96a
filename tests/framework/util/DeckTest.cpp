/*
 * Checks decks dealt from weighted items. A builder turns each weight into a card count, its
 * rounded share of the requested size, and the deck lays the cards out in the order the items were
 * added. Draws move an index through that layout, and a shuffle sets the index back to 0. Tests
 * that shuffle pass their own number source to Build, so the resulting order is predictable.
 */
#include "framework/util/DeckBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using framework::Deck;
using framework::DeckBuilder;
using framework::InvalidDeckSizeException;

namespace {

using Counts = std::vector<std::pair<std::string, int>>;

// Keeps the pairs in the order the deck reports them, so comparisons cover order as well as
// counts. After a shuffle, that order follows the cards.
Counts Distribution(const Deck<std::string>& deck) {
    Counts counts;
    deck.LogDistribution([&](const std::string& item, int count) { counts.emplace_back(item, count); });
    return counts;
}

// Weights are added one by one in list order and may repeat an item, which a map parameter would
// not allow.
DeckBuilder<std::string> Builder(const std::vector<std::pair<std::string, int>>& weights) {
    auto builder = DeckBuilder<std::string>::Create();
    for (const auto& [item, weight] : weights) {
        builder.AddWeightedItem(item, weight);
    }
    return builder;
}

TEST(DeckTest, CountsAreRoundedHalfToEvenAndNotCorrected) {
    struct Case {
        std::vector<std::pair<std::string, int>> weights;
        int size;
        Counts expected;
        int deckSize;
    };
    // An item's count is size * weight / sum, rounded by itself. Weights 3 and 1 at size 10 give
    // 7.5 and 2.5, which round to the even 8 and 2. Nothing evens out the total afterwards: three
    // equal weights at size 4 give 1.33 each, so 3 cards, and two at size 3 give 1.5 each, so 4
    // cards. A zero weight leaves no entry, and a repeated item is reported once with its counts
    // added.
    const std::vector<Case> cases = {
        {{{"a", 3}, {"b", 1}}, 10, {{"a", 8}, {"b", 2}}, 10},
        {{{"a", 1}, {"b", 1}, {"c", 1}}, 4, {{"a", 1}, {"b", 1}, {"c", 1}}, 3},
        {{{"a", 1}, {"b", 1}}, 3, {{"a", 2}, {"b", 2}}, 4},
        {{{"a", 1}, {"b", 2}}, 2, {{"a", 1}, {"b", 1}}, 2},
        {{{"a", 0}, {"b", 2}, {"c", 2}}, 4, {{"b", 2}, {"c", 2}}, 4},
        {{{"a", 1}, {"a", 1}}, 4, {{"a", 4}}, 4},
    };
    for (const auto& c : cases) {
        const auto deck = Builder(c.weights).Build(c.size);
        EXPECT_EQ(Distribution(deck), c.expected) << "size " << c.size;
        EXPECT_EQ(deck.DeckSize(), c.deckSize) << "size " << c.size;
    }
}

TEST(DeckTest, BuildRejectsImpossibleSizes) {
    struct Case {
        std::vector<std::pair<std::string, int>> weights;
        int size;
        const char* message;
    };
    // The second case breaks both rules, being below 1 and below the item count. Its message shows
    // that the check for a positive size wins.
    const Case cases[] = {
        {{}, 0, "Deck size must be greater than zero."},
        {{{"a", 1}, {"b", 1}, {"c", 1}}, 0, "Deck size must be greater than zero."},
        {{{"a", 1}}, -3, "Deck size must be greater than zero."},
        {{{"a", 1}, {"b", 1}, {"c", 1}}, 2, "Deck size must be greater than the number of weighted items."},
    };
    for (const auto& c : cases) {
        try {
            Builder(c.weights).Build(c.size);
            ADD_FAILURE() << "size " << c.size << " was accepted";
        } catch (const InvalidDeckSizeException& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
    }
    // A size equal to the number of items is accepted: each of the two gets a share of exactly 1.
    EXPECT_EQ(Builder({{"a", 1}, {"b", 1}}).Build(2).DeckSize(), 2);
}

TEST(DeckTest, WeightSumsWithoutAShareGiveAnEmptyDeck) {
    // The sums are 0, -1 and 4,000,000,000, the last above the 32-bit int maximum of
    // 2,147,483,647. Build accepts all three and returns a deck with no cards.
    const std::vector<std::vector<std::pair<std::string, int>>> cases = {
        {{"a", 0}, {"b", 0}},
        {{"a", -2}, {"b", 1}},
        {{"a", 2'000'000'000}, {"b", 2'000'000'000}},
    };
    for (const auto& weights : cases) {
        auto deck = Builder(weights).Build(4);
        EXPECT_EQ(deck.DeckSize(), 0);
        std::string card = "unchanged";
        // A failed draw overwrites the output with an empty value, so callers can't rely on the
        // old one surviving.
        EXPECT_FALSE(deck.TryDraw(card));
        EXPECT_EQ(card, "");
        EXPECT_THROW(deck.DrawWithAutoShuffle(), engine::ArgumentOutOfRangeException);
    }
}

TEST(DeckTest, TryDrawDealsInOrderAndNeverReshuffles) {
    auto deck = Builder({{"a", 2}, {"b", 1}}).Build(3);
    std::vector<std::string> drawn;
    std::vector<int> remaining{deck.RemainingItems()};
    std::string card;
    // The guard ends the loop even if TryDraw never reports an empty deck.
    for (int guard = 0; guard < 10 && deck.TryDraw(card); ++guard) {
        drawn.push_back(card);
        remaining.push_back(deck.RemainingItems());
    }
    EXPECT_EQ(drawn, (std::vector<std::string>{"a", "a", "b"}));
    EXPECT_EQ(remaining, (std::vector<int>{3, 2, 1, 0}));
    EXPECT_FALSE(deck.TryDraw(card));
    EXPECT_EQ(deck.CurrentIndex(), 3);
}

TEST(DeckTest, AutoShuffleHappensOnTheDrawAfterTheLastCard) {
    int shuffles = 0;
    // Picking the highest allowed number moves the last card to the front. The source is asked
    // with a min of 0 once per shuffle, so counting those calls counts shuffles.
    auto deck = Builder({{"a", 2}, {"b", 1}}).Build(3, [&](int min, int max) {
        if (min == 0) {
            ++shuffles;
        }
        return max - 1;
    });
    for (int i = 0; i < 3; ++i) {
        deck.DrawWithAutoShuffle();
    }
    EXPECT_EQ(shuffles, 0);
    EXPECT_EQ(deck.DrawWithAutoShuffle(), "b");  // [a, a, b] rotated to [b, a, a]
    EXPECT_EQ(shuffles, 1);
    // The fourth draw both shuffles and takes the first card of the new pass, hence index 1 and
    // not 0.
    EXPECT_EQ(deck.CurrentIndex(), 1);
    EXPECT_EQ(deck.RemainingItems(), 2);
    EXPECT_EQ(Distribution(deck), (Counts{{"b", 1}, {"a", 2}}));
}

TEST(DeckTest, ShuffleResetsThePassAndChains) {
    auto deck = Builder({{"a", 1}, {"b", 1}}).Build(4, [](int min, int) { return min; });
    std::string card;
    deck.TryDraw(card);
    deck.TryDraw(card);
    EXPECT_EQ(&deck.Shuffle(), &deck);
    EXPECT_EQ(deck.CurrentIndex(), 0);
    EXPECT_EQ(deck.RemainingItems(), 4);
}

TEST(DeckTest, TheBuilderKeepsItsItems) {
    auto builder = Builder({{"a", 1}, {"b", 3}});
    // Building must leave the weights as they were: 1 and 3 give 1 and 3 cards at size 4, then 2
    // and 6 at size 8.
    const auto first = builder.Build(4);
    const auto second = builder.Build(8);
    EXPECT_EQ(Distribution(first), (Counts{{"a", 1}, {"b", 3}}));
    EXPECT_EQ(Distribution(second), (Counts{{"a", 2}, {"b", 6}}));
}

}  // namespace
