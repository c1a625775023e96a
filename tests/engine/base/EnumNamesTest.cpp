/*
 * Checks a table tying enum values to names, used for text and for JSON. Values with a name are
 * written as that name and the rest as their number; JSON reading takes either form, as long as a
 * number fits the enum's underlying type.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/base/EnumNames.h"
#include "engine/base/Exceptions.h"

namespace enumtest {

// The gaps matter: 2, 5 and -7 fit std::int8_t but have no name, so they show the fallback to
// numbers.
enum class Shade : std::int8_t { Dark = -1, Plain = 0, Light = 3 };
ENGINE_ENUM_NAMES(Shade, {Shade::Dark, "Dark"}, {Shade::Plain, "Plain"}, {Shade::Light, "Light"})

}  // namespace enumtest

namespace engine {
namespace {

using enumtest::Shade;

TEST(EnumNamesTest, NamesAndNumbersBothWays) {
    static_assert(EnumNames::NameOf(Shade::Light) == "Light");
    static_assert(EnumNames::TryParse<Shade>("Dark") == Shade::Dark);
    EXPECT_EQ(EnumNames::ToString(Shade::Dark), "Dark");
    EXPECT_EQ(EnumNames::ToString(static_cast<Shade>(2)), "2");
    EXPECT_EQ(EnumNames::ToString(static_cast<Shade>(-7)), "-7");
    EXPECT_EQ(EnumNames::TryParse<Shade>("light"), std::nullopt);
    EXPECT_EQ(EnumNames::TryParse<Shade>(""), std::nullopt);
    EXPECT_EQ(EnumNames::Table<Shade>().size(), 3u);
}

TEST(EnumNamesTest, JsonIsTheNameAndReadsNamesOrNumbersInRange) {
    EXPECT_EQ(nlohmann::json(Shade::Plain), "Plain");
    EXPECT_EQ(nlohmann::json(static_cast<Shade>(5)), 5);
    struct Case {
        const char* json;
        Shade value;
    };
    for (const Case& c : {Case{R"("Light")", Shade::Light}, Case{"-1", Shade::Dark},
                          Case{"5", static_cast<Shade>(5)}, Case{"-128", static_cast<Shade>(-128)}}) {
        EXPECT_EQ(nlohmann::json::parse(c.json).get<Shade>(), c.value) << c.json;
    }
    // 128 and -129 are the first integers outside std::int8_t; an unknown name, a fraction, null
    // and an array are refused the same way.
    for (const char* bad : {R"("Medium")", "128", "-129", "1.5", "null", "[1]"}) {
        EXPECT_THROW(nlohmann::json::parse(bad).get<Shade>(), FormatException) << bad;
    }
}

}  // namespace
}  // namespace engine
