/*
 * Pins how booster kinds and costs look in stored data: one byte each in the binary save, exact
 * names or numbers in JSON. A small record made for the test carries both enums through the binary
 * serializer, while the name checks go through the enum name table and the JSON conversions. The
 * last test reads the booster's configuration from JSON, with and without its members.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Exceptions.h"
#include "framework/save/BinaryProgressSerializer.h"
#include "meta/records/BoosterCost.h"
#include "meta/records/BoosterData.h"
#include "meta/records/BoosterId.h"

namespace meta {
namespace {

// The order of the visits is the order of the bytes. Self is a template parameter so that one
// function serves both reading into a record and writing a const one.
struct BoosterUse {
    BoosterId Id = BoosterId::Magnifier;
    BoosterCost Cost = BoosterCost::Unlimited;
    template <class Self, class V>
    static void VisitMembers(Self& self, V& v) {
        v("Id", self.Id);
        v("Cost", self.Cost);
    }
};

TEST(BoosterKindsTest, KindsAndCostsAreOneByteEach) {
    // The member count 2, then Id 2 (Whistle), then Cost 1 (Regular).
    const std::vector<std::uint8_t> bytes = {0x02, 0x02, 0x01};
    auto use = framework::BinaryProgressSerializer().Deserialize<BoosterUse>(framework::ProgressData(bytes));
    ASSERT_NE(use, nullptr);
    EXPECT_EQ(use->Id, BoosterId::Whistle);
    EXPECT_EQ(use->Cost, BoosterCost::Regular);
    EXPECT_EQ(std::get<framework::ProgressBytes>(framework::BinaryProgressSerializer().Serialize(use.get())),
              bytes);
    // A wider underlying type would change the stored layout, so it already fails at compile time.
    static_assert(sizeof(BoosterId) == 1 && sizeof(BoosterCost) == 1);
}

TEST(BoosterKindsTest, NamesGoBothWays) {
    struct Case {
        BoosterId id;
        const char* name;
    };
    for (const Case& c : {Case{BoosterId::Magnifier, "Magnifier"}, Case{BoosterId::Bone, "Bone"},
                          Case{BoosterId::Whistle, "Whistle"}}) {
        EXPECT_EQ(engine::EnumNames::ToString(c.id), c.name);
        EXPECT_EQ(engine::EnumNames::TryParse<BoosterId>(c.name), c.id);
        EXPECT_EQ(nlohmann::json(c.id), c.name);
        EXPECT_EQ(nlohmann::json(c.name).get<BoosterId>(), c.id);
    }
    EXPECT_EQ(engine::EnumNames::ToString(BoosterCost::Ads), "Ads");
    // A value without a name (a byte from a newer build) prints as its number; names are exact.
    EXPECT_EQ(engine::EnumNames::ToString(static_cast<BoosterId>(7)), "7");
    // Parsing reports an unknown name as an empty optional, whereas the JSON conversion below
    // throws.
    EXPECT_EQ(engine::EnumNames::TryParse<BoosterId>("bone"), std::nullopt);
    EXPECT_EQ(nlohmann::json(2).get<BoosterId>(), BoosterId::Whistle);
    EXPECT_THROW(nlohmann::json("Trumpet").get<BoosterId>(), engine::FormatException);
    // 256 does not fit the one-byte enum; a plain cast would wrap it to 0 and yield a wrong kind
    // silently. A boolean is not accepted as a number either.
    EXPECT_THROW(nlohmann::json(256).get<BoosterId>(), engine::FormatException);
    EXPECT_THROW(nlohmann::json(true).get<BoosterId>(), engine::FormatException);
}

TEST(BoosterKindsTest, BoosterDataKeysAreItsReferencesKeys) {
    auto data = nlohmann::json::parse(R"({"boosterId": "Bone", "smallIconRef": "BoneBoosterIcon_Small",
                                          "largeIconRef": "BoneBoosterIcon_Large"})")
                    .get<BoosterData>();
    EXPECT_EQ(data.BoosterId(), BoosterId::Bone);
    EXPECT_EQ(data.SmallIconKey(), data.smallIconRef.RuntimeKey());
    EXPECT_EQ(data.SmallIconKey(), "BoneBoosterIcon_Small");
    EXPECT_EQ(data.LargeIconKey(), "BoneBoosterIcon_Large");

    // Members missing from the JSON keep their defaults, and an unset reference gives no key at
    // all, not an empty one.
    BoosterData empty = nlohmann::json::object().get<BoosterData>();
    EXPECT_EQ(empty.BoosterId(), BoosterId::Magnifier);
    EXPECT_EQ(empty.SmallIconKey(), std::nullopt);
    EXPECT_EQ(empty.LargeIconKey(), std::nullopt);
}

}  // namespace
}  // namespace meta
