/*
 * Fixes the stored form of the player's profile and the behaviour of its icon and name in memory.
 * Golden byte arrays are compared in both directions, then shorter and longer records show which
 * layouts a read accepts. The helpers turn profiles into bytes and back, and the other tests reuse
 * those bytes to compare two profiles as a whole. The remaining tests cover the JSON form, when an
 * icon is copied or shared, and what observers of the name are told.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/save/BinaryProgressSerializer.h"
#include "framework/save/JsonProgressSerializer.h"
#include "meta/records/ProfileData.h"
#include "ui/components/HaveIconConfig.h"

namespace meta {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Encode(const ProfileData& profile) {
    return std::get<framework::ProgressBytes>(framework::BinaryProgressSerializer().Serialize(&profile));
}

std::shared_ptr<ProfileData> Decode(const Bytes& bytes) {
    return framework::BinaryProgressSerializer().Deserialize<ProfileData>(framework::ProgressData(bytes));
}

// Returns the error's text so that a test can compare it whole. A read that succeeds gives "no
// error", which then shows up as a mismatch; exceptions of other types pass through and fail the
// test.
std::string DecodeError(const Bytes& bytes) {
    try {
        Decode(bytes);
    } catch (const framework::SerializationException& error) {
        return error.what();
    }
    return "no error";
}

// The icon is set in its stored form, which keeps the given object, and null stands for no icon.
// The player flag can be passed only through the constructor here.
std::shared_ptr<ProfileData> Profile(std::shared_ptr<IconData> icon, std::optional<std::string> name,
                                     bool isPlayer) {
    auto profile = std::make_shared<ProfileData>(isPlayer);
    profile->SetIconData(std::move(icon));
    profile->SetName(std::move(name));
    return profile;
}

TEST(ProfileDataTest, GoldenBytesAreWrittenAndReadBack) {
    struct Case {
        const char* what;
        std::function<std::shared_ptr<ProfileData>()> make;
        Bytes bytes;
    };
    // The cases keep apart values that are easily merged: an empty name and an absent one, no icon
    // and an icon whose keys are absent.
    const std::vector<Case> cases = {
        {"icon, name, player",
         [] { return Profile(std::make_shared<IconData>("s", "l"), "Bob", true); },
         {0x03, 0x02, 0xFE, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00, 0x73, 0xFE, 0xFF, 0xFF, 0xFF, 0x01,
          0x00, 0x00, 0x00, 0x6C, 0xFC, 0xFF, 0xFF, 0xFF, 0x03, 0x00, 0x00, 0x00, 0x42, 0x6F, 0x62, 0x01}},
        {"no icon, empty name, opponent",
         [] { return Profile(nullptr, "", false); },
         {0x03, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00}},
        {"no icon, absent name, opponent",
         [] { return Profile(nullptr, std::nullopt, false); },
         {0x03, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00}},
        {"icon with absent keys",
         [] { return Profile(std::make_shared<IconData>(), "A", false); },
         {0x03, 0x02, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
          0xFE, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00, 0x41, 0x00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Bytes written = Encode(*c.make());
        EXPECT_EQ(written, c.bytes);
        auto read = Decode(c.bytes);
        ASSERT_NE(read, nullptr);
        // Writing the read profile again compares all its members at once, so a member lost by the
        // read shows up here.
        EXPECT_EQ(Encode(*read), c.bytes);
    }
    // A lone 0xFF is a null record, so the read gives a null pointer and not an empty profile.
    EXPECT_EQ(Decode({0xFF}), nullptr);
}

TEST(ProfileDataTest, ReadsFewerMembersAsZeroAndRefusesMore) {
    // Two members (icon, name): not the player.
    auto two = Decode({0x02, 0xFF, 0xFC, 0xFF, 0xFF, 0xFF, 0x03, 0x00, 0x00, 0x00, 'B', 'o', 'b'});
    ASSERT_NE(two, nullptr);
    EXPECT_FALSE(two->IsPlayer());
    EXPECT_EQ(two->Name(), "Bob");
    EXPECT_EQ(two->Icon(), nullptr);

    // An icon with one member has no large key.
    auto small = Decode({0x01, 0x01, 0xFE, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00, 's'});
    // Both headers say 1: the profile has only its icon, and the icon only its small key. What is
    // left out of either record reads as absent.
    ASSERT_NE(small, nullptr);
    ASSERT_NE(small->Icon(), nullptr);
    EXPECT_EQ(small->Icon()->SmallIconKey(), "s");
    EXPECT_EQ(small->Icon()->LargeIconKey(), std::nullopt);
    EXPECT_EQ(small->Name(), std::nullopt);

    // A count above the known three is refused, since the reader cannot tell what the extra member
    // is. Fewer members are accepted, as above.
    EXPECT_EQ(DecodeError({0x04, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}),
              "ProfileData property count is 3 but binary's header maked as 4, can't deserialize about "
              "versioning.");
    // The profile's own count of 3 is fine; the second 0x03 belongs to the nested icon, which
    // knows two members. The check thus runs for each record, and the message names the one that
    // failed.
    EXPECT_EQ(
        DecodeError({0x03, 0x03, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}),
        "IconData property count is 2 but binary's header maked as 3, can't deserialize about "
        "versioning.");
}

TEST(ProfileDataTest, JsonFormRoundTripsTheSameRecords) {
    framework::JsonProgressSerializer json;
    // The three profiles cover an icon without a large key, an empty name, and an absent name with
    // the player flag set.
    for (const auto& profile : {Profile(std::make_shared<IconData>("s", std::nullopt), "Bob", true),
                                Profile(nullptr, "", false), Profile(nullptr, std::nullopt, true)}) {
        const auto text = std::get<std::string>(json.Serialize(profile.get()));
        auto read = json.Deserialize<ProfileData>(framework::ProgressData(text));
        ASSERT_NE(read, nullptr);
        // Comparing the binary forms checks that JSON, too, keeps empty and absent apart; the text
        // is printed on a mismatch.
        EXPECT_EQ(Encode(*read), Encode(*profile)) << text;
    }
}

TEST(ProfileDataTest, IconIsACopyOnEveryGetAndNeverTheConfiguration) {
    ProfileData profile;
    EXPECT_FALSE(profile.IsPlayer());
    EXPECT_EQ(profile.Name(), std::nullopt);
    EXPECT_EQ(profile.Icon(), nullptr);
    EXPECT_TRUE(ProfileData(true).IsPlayer());

    auto config = std::make_shared<ui::HaveIconConfig>(engine::AssetReference("Small_A"),
                                                       engine::AssetReference("Large_A"));
    profile.SetIcon(config);
    // The configuration changes after SetIcon, yet the keys read below are still those of Small_A
    // and Large_A, because SetIcon copied them.
    config->smallIcon = engine::AssetReference("Small_B");
    EXPECT_NE(profile.ReactiveIcon().Value(), config);
    auto first = profile.Icon();
    auto second = profile.Icon();
    ASSERT_NE(first, nullptr);
    // Two reads give two objects, so a caller never shares the icon with the profile or with
    // another caller.
    EXPECT_NE(first, second);
    EXPECT_EQ(first->SmallIconKey(), "Small_A");
    EXPECT_EQ(first->LargeIconKey(), "Large_A");

    // The stored form keeps the object it is given, as a read does.
    auto stored = std::make_shared<IconData>("s", "l");
    profile.SetIconData(stored);
    EXPECT_EQ(profile.ReactiveIcon().Value(), stored);
    // Although SetIconData keeps the given object, the matching getter hands out a copy.
    EXPECT_NE(profile.GetIconData(), stored);
    auto read = Decode(Encode(profile));
    ASSERT_NE(read, nullptr);
    const auto readIcon = read->ReactiveIcon().Value();
    EXPECT_NE(std::dynamic_pointer_cast<const IconData>(readIcon), nullptr);
    // The reactive value is the held object itself, so repeated reads return the same pointer,
    // unlike Icon().
    EXPECT_EQ(read->ReactiveIcon().Value(), readIcon);

    profile.SetIcon(nullptr);
    EXPECT_EQ(profile.Icon(), nullptr);
}

TEST(ProfileDataTest, NameObserversHearEachChangeOnce) {
    ProfileData profile;
    std::vector<std::optional<std::string>> heard;
    // Subscribing delivers the current value at once, which is why the expected list starts with
    // an absent name.
    auto subscription = profile.ReactiveName().Subscribe(
        [&heard](const std::optional<std::string>& name) { heard.push_back(name); });
    profile.SetName("Bob");
    // Setting an equal value is not reported. One call at subscription and four sets thus make
    // four entries, not five.
    profile.SetName("Bob");
    // Empty and absent count as different values, so each of these two steps is heard.
    profile.SetName("");
    profile.SetName(std::nullopt);
    const std::vector<std::optional<std::string>> expected = {std::nullopt, "Bob", "", std::nullopt};
    EXPECT_EQ(heard, expected);
    EXPECT_EQ(profile.Name(), std::nullopt);
    // The observer refers to the local list, so it is detached before the locals are destroyed.
    subscription.Dispose();
}

}  // namespace
}  // namespace meta
