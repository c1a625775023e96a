/*
 * Covers the JSON form of records in three parts. JsonProgressSerializer writes a record by
 * walking its VisitMembers list and fills a new one through the same list. JsonParser is held
 * against the JSON library's own parser on the same text. JsonMigrator lifts stored text to a
 * target version by running those rules whose versions lie between the two.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/save/JsonMigrator.h"
#include "framework/save/JsonParser.h"
#include "framework/save/JsonProgressSerializer.h"
#include "framework/save/RewardProgressDataChanges.h"
#include "framework/save/Vector3Data.h"

namespace framework {
namespace {

// The fixed one-byte type lets a later test cast any number from 0 to 199 to this enum, though
// just two values have names.
enum class Booster : std::uint8_t { Magnifier = 0, Bone = 1 };

struct Child {
    std::int32_t Stars = 0;
    // Self is deduced, so one member list can serve both a const record being written and a
    // mutable one being filled.
    template <class Self, class V>
    static void VisitMembers(Self& self, V& v) {
        v("Stars", self.Stars);
    }
};

// Holds one member of each kind the serializer has to handle. The initial name, level and volume
// differ from zero, so a kept initial value can be told from a zeroed one.
struct Profile {
    std::optional<std::string> Name = "guest";
    std::int32_t Level = 1;
    float Volume = 0.5f;
    engine::DateTime Created;
    Vector3Data Position;
    std::optional<OrderedDictionary<Booster, std::int32_t>> Boosters;
    std::optional<std::vector<std::string>> Tags;
    std::shared_ptr<Child> Best;
    template <class Self, class V>
    static void VisitMembers(Self& self, V& v) {
        // The strings are the JSON keys, and the order of these calls is the order of the keys in
        // the text.
        v("Name", self.Name);
        v("Level", self.Level);
        v("Volume", self.Volume);
        v("Created", self.Created);
        v("Position", self.Position);
        v("Boosters", self.Boosters);
        v("Tags", self.Tags);
        v("Best", self.Best);
    }
};

std::string Text(const ProgressData& data) {
    return std::get<std::string>(data);
}

TEST(JsonProgressSerializerTest, RoundTripsARecordAsIndentedJson) {
    Profile profile;
    profile.Name = "Ann";
    profile.Level = 7;
    // The extra ticks give the date a part finer than the seconds passed to the constructor, so a
    // text form that dropped it would fail the comparison below.
    profile.Created = engine::DateTime(2024, 1, 1, 12, 30, 0, engine::DateTimeKind::Utc).AddTicks(5);
    // These values have exact binary forms, so comparing them for equality after the trip through
    // text is fair.
    profile.Position = {1, 2, -0.5f};
    profile.Boosters = OrderedDictionary<Booster, std::int32_t>{{Booster::Bone, 3}};
    profile.Tags = std::vector<std::string>{"a", "b"};
    profile.Best = std::make_shared<Child>();
    profile.Best->Stars = 3;

    JsonProgressSerializer serializer;
    std::string text = Text(serializer.Serialize(&profile));
    // The line break and two spaces before the key pin the indentation as well as the value.
    EXPECT_NE(text.find("\n  \"Name\": \"Ann\""), std::string::npos) << text;
    EXPECT_LT(text.find("\"Name\""), text.find("\"Best\""));

    auto back = serializer.Deserialize<Profile>(ProgressData(text));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Name, "Ann");
    EXPECT_EQ(back->Level, 7);
    EXPECT_EQ(back->Created, profile.Created);
    // Checked apart from the date itself, so the test does not depend on whether date equality
    // looks at the kind.
    EXPECT_EQ(back->Created.Kind(), engine::DateTimeKind::Utc);
    EXPECT_EQ(back->Position, profile.Position);
    EXPECT_EQ(back->Boosters, profile.Boosters);
    EXPECT_EQ(back->Tags, profile.Tags);
    ASSERT_NE(back->Best, nullptr);
    EXPECT_EQ(back->Best->Stars, 3);
}

TEST(JsonProgressSerializerTest, MissingKeysKeepInitialValuesAndTypeHintsAreIgnored) {
    JsonProgressSerializer serializer;
    // "$type" is treated like "Extra", as a key that no member claims, both at the root and in the
    // nested object. Name is absent and keeps "guest"; the binary reader would zero such a member
    // instead.
    auto profile = serializer.Deserialize<Profile>(ProgressData(std::string(
        R"({"$type": "Evil.Type, Evil", "Level": 4, "Best": {"$type": "Other", "Stars": 2}, "Extra": 1})")));
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->Name, "guest");
    EXPECT_EQ(profile->Level, 4);
    ASSERT_NE(profile->Best, nullptr);
    EXPECT_EQ(profile->Best->Stars, 2);
}

// Having no record is not an error: a null record becomes empty text, and empty or blank text
// reads as null. Text that is present but does not fit the record throws.
TEST(JsonProgressSerializerTest, NoRecordAndBadText) {
    JsonProgressSerializer serializer;
    EXPECT_EQ(Text(serializer.Serialize<Profile>(nullptr)), "");
    EXPECT_EQ(serializer.Deserialize<Profile>(ProgressData(std::string(""))), nullptr);
    EXPECT_EQ(serializer.Deserialize<Profile>(ProgressData(std::string(" \n\t"))), nullptr);
    // The bytes spell a valid empty object, but they are the wrong alternative of the variant, so
    // the result is null and the content is not parsed as text.
    EXPECT_EQ(serializer.Deserialize<Profile>(ProgressData(ProgressBytes{'{', '}'})), nullptr);
    EXPECT_EQ(serializer.Deserialize<Profile>(ProgressData()), nullptr);
    // In turn: a cut-off object, a root that is not an object, a string for a number, a number
    // above the 32-bit maximum of 2147483647, and a date that does not parse.
    for (const char* bad :
         {"{", "[1]", R"({"Level": "x"})", R"({"Level": 3000000000})", R"({"Created": "yesterday"})"}) {
        EXPECT_THROW(serializer.Deserialize<Profile>(ProgressData(std::string(bad))), SerializationException)
            << bad;
    }
}

// Large objects are read through a hashed index of their keys; the tree must still match what the
// JSON library builds: text order, a repeated key in its first place with its last value, nesting.
TEST(JsonParserTest, BuildsTheSameTreeAsTheLibraryForLargeAndRepeatedKeys) {
    // "b" repeats at the root and "x" repeats in an object inside an array, so the handling of
    // repeats is checked at both levels.
    std::string text = R"({"b": 1, "a": [1, {"x": null, "y": true, "x": 2.5}], "b": "again", "big": {)";
    for (int i = 0; i < 300; ++i) {
        // Keys run from k299 down to k0, so a tree that sorted its keys would not match.
        text += (i == 0 ? "" : ", ") + ("\"k" + std::to_string(299 - i) + "\": " + std::to_string(i));
    }
    // k7 was first stored as 292. Repeating it must change its value to -1 and leave the object at
    // 300 keys. The number after it is the largest unsigned 64-bit value, which a signed type
    // could not hold.
    text += R"(, "k7": -1}, "u": 18446744073709551615, "e": {}, "s": "\u00e9"})";
    json::Json ours = json::JsonParser::Parse(text);
    json::Json theirs = json::Json::parse(text);
    // Comparing the dumped text checks the order of the keys along with the values.
    EXPECT_EQ(ours.dump(), theirs.dump());
    EXPECT_EQ(ours["big"].size(), 300u);
    EXPECT_EQ(ours["big"]["k7"], -1);
    // Errors come out as the library's own exception type, also for a trailing comma, a missing
    // colon and text after the root value.
    for (const char* bad : {"{", "[1,]", R"({"a" 1})", "{} x", ""}) {
        EXPECT_THROW(json::JsonParser::Parse(bad), nlohmann::json::parse_error) << bad;
    }
}

// A record with many members and a dictionary of many entries reads back in order.
TEST(JsonProgressSerializerTest, LargeDictionariesKeepTheirOrderThroughTheText) {
    Profile profile;
    profile.Boosters.emplace();
    for (int i = 0; i < 200; ++i) {
        // The first entry is key 199 with value 0 and the last is key 0 with value 199. The order
        // is descending so that sorting by key would show.
        profile.Boosters->Set(static_cast<Booster>(199 - i), i);
    }
    JsonProgressSerializer serializer;
    std::string text = Text(serializer.Serialize(&profile));
    auto back = serializer.Deserialize<Profile>(ProgressData(text));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Boosters, profile.Boosters);
    // Looks at the first entry directly, so the order is checked even if equality were to ignore
    // it.
    EXPECT_EQ((*back->Boosters->begin()).key, static_cast<Booster>(199));
}

TEST(JsonMigratorTest, CompareVersionsNumericallyWithMissingPartsBelow) {
    struct Case {
        const char* a;
        const char* b;
        int sign;
    };
    // Parts compare as numbers, so 0.2.10 is above 0.2.9. A part that is missing ranks below a
    // zero, which puts 1.2 under 1.2.0.
    for (const auto& c : std::vector<Case>{{"0.2.4", "0.2.4", 0},
                                           {"0.2.10", "0.2.9", 1},
                                           {"1.2", "1.2.0", -1},
                                           {"0.0.0", "0.2.4", -1},
                                           {"2.0.0.1", "2.0.0", 1}}) {
        int result = JsonMigrator::CompareVersions(c.a, c.b);
        // Reduces the result to -1, 0 or 1, because only its sign matters here.
        EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.a << " vs " << c.b;
    }
    // A version has two to four parts, each a non-negative number. These break that by count, by
    // content or by an empty part.
    for (const char* bad : {"1", "1.x", "", "1.2.3.4.5", "-1.0", "1..2"}) {
        EXPECT_THROW(JsonMigrator::CompareVersions(bad, "1.0"), engine::FormatException) << bad;
    }
}

TEST(JsonMigratorTest, RewardRuleRunsOnlyWhenItLiesBetweenStoredAndTargetVersions) {
    // The text has no "Version" key, and the migrator takes it as older than the rule.
    const std::string stored = R"({"RewardData": {"RewardCount": 3, "RewardIsReceived": true}})";
    JsonMigrator migrator({std::make_shared<RewardProgressDataChanges>()});

    auto migrated = nlohmann::json::parse(migrator.Migrate(stored, "0.2.4"));
    EXPECT_EQ(migrated["Version"], "0.2.4");
    EXPECT_EQ(migrated["RewardData"]["CurrentNumberOfLevels"], 3);
    EXPECT_EQ(migrated["RewardData"]["AwardIsReceived"], true);
    // The rule copies the count to its new key and leaves the old key in place.
    EXPECT_EQ(migrated["RewardData"]["RewardCount"], 3);

    // A target of 0.2.3 lies below the rule, so the rule is passed over, yet the new version is
    // still written.
    auto early = nlohmann::json::parse(migrator.Migrate(stored, "0.2.3"));
    EXPECT_EQ(early["Version"], "0.2.3");
    EXPECT_FALSE(early["RewardData"].contains("CurrentNumberOfLevels"));

    // Text already at 0.2.4 has this rule behind it, so it does not run again although the target
    // is higher.
    auto current = nlohmann::json::parse(
        migrator.Migrate(R"({"Version": "0.2.4", "RewardData": {"RewardCount": 3}})", "0.3.0"));
    EXPECT_FALSE(current["RewardData"].contains("CurrentNumberOfLevels"));
    EXPECT_EQ(current["Version"], "0.3.0");

    // A root that is not an object, broken JSON and a target that is not a version all end in the
    // same exception type.
    EXPECT_THROW(migrator.Migrate("[1, 2]", "0.2.4"), engine::FormatException);
    EXPECT_THROW(migrator.Migrate("{", "0.2.4"), engine::FormatException);
    EXPECT_THROW(migrator.Migrate(stored, "latest"), engine::FormatException);
}

TEST(JsonMigratorTest, RulesRunInVersionOrderStably) {
    struct Recorder : IMigrationRule {
        Recorder(std::string version, std::string tag) : version(std::move(version)), tag(std::move(tag)) {}
        std::string TargetVersion() const override { return version; }
        nlohmann::ordered_json Apply(nlohmann::ordered_json object) override {
            // The first rule finds no "Log": indexing adds a null value, and push_back turns that
            // null into an array.
            object["Log"].push_back(tag);
            return object;
        }
        std::string version;
        std::string tag;
    };
    // With 0.1.0 stored and 0.3.0 as the target, "a" is skipped because it equals the stored
    // version and "late" because it is above the target. "b" runs first, then "c" and "d", which
    // share a version and keep the order they were given in.
    JsonMigrator migrator({std::make_shared<Recorder>("0.3.0", "c"), std::make_shared<Recorder>("0.1.0", "a"),
                           std::make_shared<Recorder>("0.3.0", "d"), std::make_shared<Recorder>("0.2.0", "b"),
                           std::make_shared<Recorder>("0.4.0", "late")});
    auto migrated = nlohmann::json::parse(migrator.Migrate(R"({"Version": "0.1.0"})", "0.3.0"));
    EXPECT_EQ(migrated["Log"], nlohmann::json({"b", "c", "d"}));
}

}  // namespace
}  // namespace framework
