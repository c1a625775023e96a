/*
 * Checks that an icon config read from JSON gives optional keys that survive being written and
 * read again, and that rarities keep their size, numbers and names.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ui/components/HaveIconConfig.h"
#include "ui/components/IHaveRarity.h"

namespace ui {
namespace {

TEST(HaveIconConfigTest, KeysAreTheReferencesRuntimeKeys) {
    struct Case {
        const char* json;
        std::optional<std::string> small;
        std::optional<std::string> large;
    };
    // A missing field, a null and an empty string must all come out as no key.
    for (const Case& c : {Case{R"({"smallIcon": "Pet_01_Small", "largeIcon": "Pet_01_Large"})",
                               "Pet_01_Small", "Pet_01_Large"},
                          Case{R"({"smallIcon": "Pet_01_Small"})", "Pet_01_Small", std::nullopt},
                          Case{R"({"smallIcon": null, "largeIcon": ""})", std::nullopt, std::nullopt}}) {
        SCOPED_TRACE(c.json);
        auto config = nlohmann::json::parse(c.json).get<HaveIconConfig>();
        EXPECT_EQ(config.SmallIconKey(), c.small);
        EXPECT_EQ(config.LargeIconKey(), c.large);
        // The keys are compared and not the JSON text, so an absent key may be written in any form
        // that reads back as absent.
        auto again = nlohmann::json(config).get<HaveIconConfig>();
        EXPECT_EQ(again.SmallIconKey(), c.small);
        EXPECT_EQ(again.LargeIconKey(), c.large);
    }
}

TEST(HaveIconConfigTest, RarityIsA32BitNumberWithNames) {
    // Checked at compile time, so a different underlying size stops the build.
    static_assert(sizeof(Rarity) == 4);
    EXPECT_EQ(static_cast<int>(Rarity::Legendary), 4);
    EXPECT_EQ(nlohmann::json("Epic").get<Rarity>(), Rarity::Epic);
    EXPECT_EQ(engine::EnumNames::ToString(Rarity::Uncommon), "Uncommon");
}

}  // namespace
}  // namespace ui
