// The player record byte for byte: the stored lines, a new record, a whole record against a
// hand-written fixture, and the cases a reader meets in old, newer and damaged files.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/data/PlayerProgressData.h"
#include "engine/base/Log.h"
#include "framework/save/JsonProgressSerializer.h"
#include "framework/save/SerializationException.h"
#include "tests/app/data/RecordBytes.h"

namespace app {
namespace {

using framework::testing::Decode;
using framework::testing::Encode;
using testing::Bytes;
using testing::Date;
using testing::F32;
using testing::FreshFallbacks;
using testing::FreshLine;
using testing::FreshStatistics;
using testing::I32;
using testing::Join;
using testing::Repeat;
using testing::Utf16;
using testing::Utf8;

// Checks the stored player record in both directions: objects built in code are encoded and
// compared with bytes put together by hand, and such bytes are decoded and compared member by
// member. A header byte in front of a part gives its member count, with 0xFF for an absent part,
// and the members follow in a fixed order without names, so position alone tells what a byte
// means. NewLine and WholeRecord supply the objects, RecordOf and the shared byte builders supply
// the bytes. Encoding a decoded record again makes a member lost on reading show up as a byte
// difference.
std::shared_ptr<LevelData> NewLine(std::int32_t level) {
    auto line = std::make_shared<LevelData>();
    line->SetCurrentLevel(level);
    // Progress and statistics are set here, while the fallbacks stay as the line's constructor
    // made them. The played-line case writes through Fallbacks straight away and relies on that.
    line->ProgressData = std::make_shared<LevelProgressData>();
    line->StatisticData = std::make_shared<LevelStatisticData>();
    return line;
}

// The table is spelled out in full rather than built with the helpers, so a mistake in a helper
// cannot hide an equal mistake in the encoder.
TEST(PlayerProgressFormatTest, FreshLineIsItsSeventySixBytes) {
    const Bytes expected = {
        0x04, 0x03, 0x00, 0x00, 0x00,                                      // line, CurrentLevel 3
        0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // progress, 0 misses,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00,                                // three empty sets
        0x09, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,              // statistics, minimum date
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x03, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,  // fallbacks
    };
    // Header and level take 5 bytes, progress 1 + 4 + 3 * 4 = 17, statistics 1 + 8 + 8 * 4 = 41
    // and fallbacks 1 + 3 * 4 = 13, which makes 76. A slip in the table stops the test here,
    // before the comparisons.
    ASSERT_EQ(expected.size(), 76u);
    // Later cases build their input from FreshLine, so the helper itself is held against the
    // literal bytes first.
    EXPECT_EQ(FreshLine(3), expected);
    EXPECT_EQ(Encode(*NewLine(3)), expected);

    auto read = Decode<LevelData>(expected);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->CurrentLevel(), 3);
    EXPECT_EQ(Encode(*read), expected);
}

// Neighbouring counters get different values where possible, so that two members written in the
// wrong order change the bytes. The expected size is the 76 bytes of a fresh line plus three pet
// ids of 4 bytes each.
TEST(PlayerProgressFormatTest, PlayedLineIsItsEightyEightBytes) {
    auto line = NewLine(3);
    line->ProgressData->MissedClicks = 1;
    line->ProgressData->FoundPetIds = LevelProgressData::IdSet{2, 5};
    line->ProgressData->HighlightedPetIds = LevelProgressData::IdSet{7};
    auto& stats = *line->StatisticData;
    stats.TotalTimeSeconds = 30;
    stats.EnterCount = 1;
    stats.RestartCount = 2;
    stats.LifeLostCount = 3;
    stats.LifeRestoredCount = 1;
    stats.MagnifierCount = 2;
    stats.MagnifierCountByAds = 1;
    line->Fallbacks->FallbacksCount = 1;
    line->Fallbacks->LastUsed = 7;
    line->Fallbacks->LastRequested = -1;

    // Each set is its count followed by its ids: 2, 2, 5 for the found pets, 1, 7 for the
    // highlighted ones, and a lone 0 for the empty event set.
    const Bytes expected = Join({
        {0x04},  I32(3),          {0x04},  I32(1),  I32(2), I32(2), I32(5), I32(1), I32(7), I32(0),
        {0x09},  Repeat(0x00, 8), I32(30), I32(1),  I32(2), I32(3), I32(1), I32(2), I32(1),
        I32(30),  // Duration: no stretch running, so the saved seconds
        {0x03},  I32(1),          I32(7),  I32(-1),
    });
    ASSERT_EQ(expected.size(), 88u);
    EXPECT_EQ(Encode(*line), expected);

    auto read = Decode<LevelData>(expected);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->ProgressData->FoundPetIds, (LevelProgressData::IdSet{2, 5}));
    EXPECT_EQ(read->StatisticData->MagnifierCountByAds, 1);
    EXPECT_EQ(read->Fallbacks->LastUsed, 7);
    // MaxLevelReached has no bytes of its own in the line. It comes out as 2 for a stored current
    // level of 3.
    EXPECT_EQ(read->MaxLevelReached(), 2);
    EXPECT_EQ(Encode(*read), expected);
}

TEST(PlayerProgressFormatTest, NewRecordIsEightAbsentParts) {
    PlayerProgressData fresh;
    // Nine bytes in all: the header counts eight members even though none is present, and each
    // absent one still takes its 0xFF. Leaving one out would shift the meaning of the bytes after
    // it.
    EXPECT_EQ(Encode(fresh), Join({{0x08}, Repeat(0xFF, 8)}));
    auto read = Decode<PlayerProgressData>(Encode(fresh));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->RegularLevelProgressData, nullptr);
    EXPECT_EQ(read->LastLeaderboardEventData, nullptr);
}

// A player well into the game, built in code; `WholeRecordBytes` is the same record by hand.
PlayerProgressData WholeRecord() {
    // Values set here and those in WholeRecordBytes have to be changed together, as the fixture is
    // not derived from this object.
    PlayerProgressData record;
    record.RegularLevelProgressData = NewLine(12);
    record.RegularLevelProgressData->ProgressData->FoundPetIds = LevelProgressData::IdSet{4};

    record.TutorialProgressData = std::make_shared<tutorial::TutorialProgressData>();
    record.TutorialProgressData->IsMainTutorialCompleted = true;
    // Flags can be written to at once because the tutorial part is constructed with them. The
    // booster map below is different: it starts without a value and needs emplace before the arrow
    // operator may be used.
    record.TutorialProgressData->Flags->Set("MainTutorial", true);

    record.BoostersProgressData = std::make_shared<BoostersProgressData>();
    record.BoostersProgressData->boostersCount.emplace();
    record.BoostersProgressData->boostersCount->Set(meta::BoosterId::Magnifier, 3);
    record.BoostersProgressData->boostersCount->Set(meta::BoosterId::Whistle, 1);

    // An empty reward part is still a present one, so it is stored as a header of 0x00 and not as
    // 0xFF.
    record.RewardData = std::make_shared<RewardProgressData>();
    record.ExtraLevelProgressData = std::make_shared<ExtraLevelProgressData>();
    record.ExtraLevelProgressData->BigLevelProgressData = NewLine(1);

    auto missions = std::make_shared<events::MissionsProgress>();
    auto mission = std::make_shared<events::MissionData>();
    mission->Type = events::MissionType::DogsFound;
    mission->RequiredAmount = 20;
    mission->Progress = 4;
    mission->TimeStarted = engine::DateTime(2026, 12, 1, engine::DateTimeKind::Utc);
    missions->Missions = std::vector<std::shared_ptr<events::MissionData>>{mission};
    // The set and its single mission share one start time, which is why the fixture has the same
    // eight date bytes twice in a row.
    missions->TimeStarted = mission->TimeStarted;
    missions->TimeFinish = engine::DateTime(2026, 12, 2, engine::DateTimeKind::Utc);
    missions->GenerationIndex = 2;
    missions->Reward = events::RewardInfo{meta::BoosterId::Bone, 2};
    missions->TaskId = -1;
    record.Missions = missions;

    // The constructor argument marks this profile as the player's and ends up as the 0x01 after
    // the name. Opponents' profiles are made without it and store 0x00 there.
    auto profile = std::make_shared<meta::ProfileData>(true);
    profile->SetName("Ann");
    record.ProfileData = profile;

    auto tournament = std::make_shared<events::LeaderboardEventData>();
    tournament->Index = 5;
    tournament->PlayerProgressData = std::make_shared<events::LeaderboardProgressData>();
    tournament->PlayerProgressData->currentScore = 10.5f;
    tournament->OpponentsData.emplace();
    // The two opponents differ in name, score and type, so swapped entries would be noticed. The
    // first is "Bo" with score 1 and Active, stored as type 1; the second is "Cy" with score 2 and
    // Passive, stored as type 3.
    for (int i = 0; i < 2; ++i) {
        auto opponent = std::make_shared<events::LeaderboardOpponentData>();
        opponent->ProfileData = std::make_shared<meta::ProfileData>();
        opponent->ProfileData->SetName(i == 0 ? "Bo" : "Cy");
        opponent->ProgressData = std::make_shared<events::LeaderboardProgressData>();
        opponent->ProgressData->currentScore = static_cast<float>(i + 1);
        opponent->Type = i == 0 ? events::OpponentType::Active : events::OpponentType::Passive;
        opponent->TargetScore = 100;
        tournament->OpponentsData->push_back(opponent);
    }
    tournament->StartTime = engine::DateTime(2026, 12, 1, engine::DateTimeKind::Utc);
    tournament->EndTime = engine::DateTime(2026, 12, 8, engine::DateTimeKind::Utc);
    tournament->StartRegularLevel = 10;
    tournament->StartBigLevel = 1;
    record.LastLeaderboardEventData = tournament;
    return record;
}

Bytes WholeRecordBytes() {
    // Dates are eight bytes, lowest first, counting steps of 100 nanoseconds with the kind in the
    // top two bits. From the first date to the second the number grows by 864,000,000,000, which
    // is one day of such steps; the third lies seven times as far from the first.
    const Bytes dec1 = {0x00, 0x80, 0xF0, 0x0A, 0x3E, 0x4F, 0xDF, 0x48};  // 2026-12-01 UTC
    const Bytes dec2 = {0x00, 0x40, 0x5A, 0x35, 0x07, 0x50, 0xDF, 0x48};  // 2026-12-02 UTC
    const Bytes dec8 = {0x00, 0xC0, 0xD4, 0x33, 0xBE, 0x54, 0xDF, 0x48};  // 2026-12-08 UTC
    // FreshLine cannot be used for this line because its found set holds one id. The count 1 and
    // the id 4 stand between the missed clicks and the two empty sets.
    const Bytes regular = Join({{0x04},
                                I32(12),
                                {0x04},
                                I32(0),
                                I32(1),
                                I32(4),
                                I32(0),
                                I32(0),
                                FreshStatistics(),
                                FreshFallbacks()});
    // Builds one opponent: header 4, a profile of three members with an absent icon, then the
    // progress part of two floats, the type and the target score. The nested parts carry headers
    // of their own, so changing a member count means changing the matching header here.
    auto opponent = [](const char* name, float score, std::int32_t type) {
        return Join(
            {{0x04}, {0x03, 0xFF}, Utf8(name), {0x00}, {0x02}, F32(score), F32(0), I32(type), F32(100)});
    };
    // The parts follow in the record's stored order. Map entries and the reward pair are plain
    // 8-byte values without a header: a booster id, padded to four bytes, then the amount. The
    // eight zero bytes after the tournament's end date belong to a member that WholeRecord leaves
    // unset.
    return Join({
        {0x08},
        regular,
        {0x02, 0x01},  // tutorial: completed, one flag
        I32(1),
        Utf8("MainTutorial"),
        {0x01},
        {0x01},  // boosters: a map of two 8-byte entries
        I32(2),
        {0x00, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00},
        {0x02, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00},
        {0x00},        // reward part, present and empty
        {0x01},        // big-level holder
        FreshLine(1),  //
        {0x07},        // missions
        I32(1),
        {0x04},
        I32(1),
        I32(20),
        I32(4),
        dec1,
        dec1,
        dec2,
        {0x00},
        I32(2),
        {0x01, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00},  // reward pair: Bone, 2
        I32(-1),
        {0x03, 0xFF},  // profile: no icon, "Ann", the player
        Utf8("Ann"),
        {0x01},
        {0x08},  // tournament
        I32(5),
        {0x02},
        F32(10.5f),
        F32(0),
        I32(2),
        opponent("Bo", 1, 1),
        opponent("Cy", 2, 3),
        dec1,
        dec8,
        Repeat(0x00, 8),
        I32(10),
        I32(1),
    });
}

TEST(PlayerProgressFormatTest, WholeRecordMatchesTheHandWrittenFixture) {
    const Bytes fixture = WholeRecordBytes();
    // Writing is checked against the fixture before reading is, so an encoder and a decoder that
    // are wrong in the same way cannot pass by agreeing with each other.
    EXPECT_EQ(Encode(WholeRecord()), fixture);

    auto read = Decode<PlayerProgressData>(fixture);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(Encode(*read), fixture);
    EXPECT_TRUE(read->TutorialProgressData->Flags->At("MainTutorial"));
    EXPECT_EQ(read->BoostersProgressData->boostersCount->At(meta::BoosterId::Whistle), 1);
    EXPECT_EQ(read->Missions->Reward, (events::RewardInfo{meta::BoosterId::Bone, 2}));
    EXPECT_EQ(read->LastLeaderboardEventData->OpponentsData->at(1)->ProfileData->Name(), "Cy");
    EXPECT_EQ(read->ExtraLevelProgressData->BigLevelProgressData->CurrentLevel(), 1);

    // The JSON form carries the same record.
    framework::JsonProgressSerializer json;
    // The result is compared in its binary form, which covers the members in one step and needs no
    // equality operator on the record types.
    auto fromJson = json.Deserialize<PlayerProgressData>(json.Serialize(read.get()));
    ASSERT_NE(fromJson, nullptr);
    EXPECT_EQ(Encode(*fromJson), fixture);
}

// Reads of a player record with only the parts a case names; the rest stay absent.
Bytes RecordOf(std::uint8_t header, std::initializer_list<Bytes> parts) {
    // The header is given separately from the parts, so a case can state any member count,
    // including one above the eight members of a record.
    return Join({{header}, Join(parts)});
}

TEST(PlayerProgressFormatTest, ReadingCases) {
    engine::LogCapture log;
    // A file of one absent record is no record, like an empty file.
    EXPECT_EQ(Decode<PlayerProgressData>({0xFF}), nullptr);
    EXPECT_EQ(Decode<PlayerProgressData>({}), nullptr);

    // More members than this build knows fails the whole read, 250 to 254 included.
    for (std::uint8_t header : {9, 250, 254}) {
        // Nine absent members are supplied, enough for header 9 to be read through to the end. The
        // refusal therefore comes from the count itself and not from running out of data.
        EXPECT_THROW(Decode<PlayerProgressData>(RecordOf(header, {Repeat(0xFF, 9)})),
                     framework::SerializationException)
            << int(header);
    }

    // Header 2: the regular line and the tutorial part; the other six absent.
    auto two = Decode<PlayerProgressData>(RecordOf(0x02, {FreshLine(4), {0x02, 0x00}, I32(0)}));
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->RegularLevelProgressData->CurrentLevel(), 4);
    EXPECT_FALSE(two->TutorialProgressData->IsMainTutorialCompleted);
    EXPECT_EQ(two->BoostersProgressData, nullptr);
    EXPECT_EQ(two->RewardData, nullptr);
    EXPECT_EQ(two->ExtraLevelProgressData, nullptr);
    EXPECT_EQ(two->Missions, nullptr);
    EXPECT_EQ(two->ProfileData, nullptr);
    EXPECT_EQ(two->LastLeaderboardEventData, nullptr);

    // Trailing bytes of an earlier, longer save are ignored.
    auto trailing = Decode<PlayerProgressData>(RecordOf(0x01, {FreshLine(2), {0xDE, 0xAD, 0xBE, 0xEF}}));
    ASSERT_NE(trailing, nullptr);
    EXPECT_EQ(trailing->RegularLevelProgressData->CurrentLevel(), 2);

    // A set count beyond the data fails.
    Bytes longSet = FreshLine(2);
    // Offset 10 follows from the layout: header 0, level 1 to 4, progress header 5, missed clicks
    // 6 to 9, then the low byte of the found count. 64 ids would need 256 bytes, while only 62
    // follow the count.
    longSet[10] = 0x40;  // FoundPetIds: 64 ids
    EXPECT_THROW(Decode<PlayerProgressData>(RecordOf(0x01, {longSet})), framework::SerializationException);
}

// Three kinds of shortened input are told apart: a statistics part without its last member, a
// fallbacks part cut after its first, and a line with no fallbacks at all. Only the last one ends
// up with the -1 defaults.
TEST(PlayerProgressFormatTest, ShortPartsReadZerosNotConstructorValues) {
    engine::LogCapture log;
    // Statistics with header 8: the date and seven counters; with header 9 the stored duration,
    // whatever it is, is dropped.
    const engine::DateTime entered(2026, 3, 4, 5, 6, 7, engine::DateTimeKind::Local);
    // The seven counters are 30 and then 1 to 6, so the last of them, MagnifierCountByAds, has to
    // read 6. An offset error of one counter would give another number.
    Bytes stats8 = Join({{0x08}, Date(entered), I32(30), I32(1), I32(2), I32(3), I32(4), I32(5), I32(6)});
    // The fallbacks follow directly after the shortened statistics. Reading a ninth statistics
    // member regardless of the header would eat into them.
    Bytes line = Join(
        {{0x04}, I32(0), {0x04}, I32(0), I32(0), I32(0), I32(0), stats8, {0x03}, I32(0), I32(-1), I32(-1)});
    auto read8 = Decode<LevelData>(line);
    ASSERT_NE(read8, nullptr);
    EXPECT_EQ(read8->StatisticData->LastEnterTime, entered);
    EXPECT_EQ(read8->StatisticData->LastEnterTime.Kind(), engine::DateTimeKind::Local);
    EXPECT_EQ(read8->StatisticData->MagnifierCountByAds, 6);

    // Fallbacks with header 1 read (count, 0, 0).
    Bytes oneFallback = Join({{0x04},
                              I32(0),
                              {0x04},
                              I32(0),
                              I32(0),
                              I32(0),
                              I32(0),
                              {0x09},
                              Repeat(0x00, 36),
                              I32(-77),
                              {0x01},
                              I32(2)});
    // The 36 zero bytes are the date and seven counters, and -77 is the stored duration.
    // Duration() still gives 0, as it is worked out from the saved seconds. The unstored LastUsed
    // and LastRequested become 0, although a newly made fallbacks part holds -1.
    auto fallbacks = Decode<LevelData>(oneFallback);
    ASSERT_NE(fallbacks, nullptr);
    EXPECT_EQ(fallbacks->Fallbacks->FallbacksCount, 2);
    EXPECT_EQ(fallbacks->Fallbacks->LastUsed, 0);
    EXPECT_EQ(fallbacks->Fallbacks->LastRequested, 0);
    EXPECT_EQ(fallbacks->StatisticData->Duration(), 0);

    // A line with header 3 gets the fallbacks (0, -1, -1) of its read step.
    Bytes threeMembers = FreshLine(5);
    // The first 63 of the 76 bytes are the line's start, progress and statistics. The header has
    // to drop to 3 along with the cut, or the line would still announce a fourth member.
    threeMembers.resize(63);
    threeMembers[0] = 0x03;
    auto noFallbacks = Decode<LevelData>(threeMembers);
    ASSERT_NE(noFallbacks, nullptr);
    ASSERT_NE(noFallbacks->Fallbacks, nullptr);
    EXPECT_EQ(noFallbacks->Fallbacks->FallbacksCount, 0);
    EXPECT_EQ(noFallbacks->Fallbacks->LastUsed, -1);
    EXPECT_EQ(noFallbacks->Fallbacks->LastRequested, -1);
}

TEST(PlayerProgressFormatTest, RewardPartSkipsWhatOtherBuildsStored) {
    struct Case {
        const char* form;
        Bytes sizes;
        std::size_t skipped;
    };
    // The sizes field begins with a member count, followed by one size per member. Sizes such as 3
    // or 0 are a single byte; otherwise a tag from 0x80 to 0x87 names the width and sign of the
    // number behind it, lowest byte first. For example 0x85, 0x2C, 0x01 is 0x012C, or 300. The
    // skipped data comes after the last size.
    const std::vector<Case> cases = {
        {"sizes 3 and 0", {0x02, 0x03, 0x00}, 3},
        {"unsigned byte 200", {0x01, 0x87, 0xC8}, 200},
        {"unsigned 16-bit 300", {0x01, 0x85, 0x2C, 0x01}, 300},
        {"signed byte", {0x01, 0x86, 0x04}, 4},
        {"signed 16-bit", {0x01, 0x84, 0x04, 0x01}, 260},
        {"unsigned 32-bit", {0x01, 0x83, 0x04, 0x00, 0x00, 0x00}, 4},
        {"signed 32-bit", {0x01, 0x82, 0x04, 0x00, 0x00, 0x00}, 4},
        {"unsigned 64-bit", {0x01, 0x81, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, 4},
        {"signed 64-bit", {0x01, 0x80, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, 4},
    };
    for (const auto& c : cases) {
        // Then the big-level holder with no line, to see where reading went on.
        Bytes bytes = RecordOf(0x05, {Repeat(0xFF, 3), c.sizes, Repeat(0xAA, c.skipped), {0x01, 0xFF}});
        auto read = Decode<PlayerProgressData>(bytes);
        ASSERT_NE(read, nullptr) << c.form;
        EXPECT_NE(read->RewardData, nullptr) << c.form;
        ASSERT_NE(read->ExtraLevelProgressData, nullptr) << c.form;
        EXPECT_EQ(read->ExtraLevelProgressData->BigLevelProgressData, nullptr) << c.form;
    }
    // A negative size, or one beyond the data, fails.
    EXPECT_THROW(Decode<PlayerProgressData>(RecordOf(0x04, {Repeat(0xFF, 3), {0x01, 0x86, 0xFF}})),
                 framework::SerializationException);
    // Here the size is 9 but a single byte is left. The case before it stores 0xFF as a signed
    // byte, which is -1.
    EXPECT_THROW(Decode<PlayerProgressData>(RecordOf(0x04, {Repeat(0xFF, 3), {0x01, 0x09, 0x00}})),
                 framework::SerializationException);
}

TEST(PlayerProgressFormatTest, BoosterEntriesIgnorePaddingAndStringsReadInBothForms) {
    // The id is the first byte of the entry and the next three are padding, filled here with 0xAB,
    // 0xCD and 0xEF. Taking all four as the id would give a key other than Bone.
    auto boosters = Decode<PlayerProgressData>(
        RecordOf(0x03, {{0xFF, 0xFF, 0x01}, I32(1), {0x01, 0xAB, 0xCD, 0xEF, 0x05, 0x00, 0x00, 0x00}}));
    ASSERT_NE(boosters, nullptr);
    EXPECT_EQ(boosters->BoostersProgressData->boostersCount,
              (BoostersProgressData::CountMap{{meta::BoosterId::Bone, 5}}));

    // The sign of the first number tells the two string forms apart. Here it is the unit count 3,
    // followed by six bytes; the UTF-8 form of the same name starts with ~3, which is -4, then the
    // length 3 and three bytes.
    Bytes profile = Join({{0x03, 0xFF}, Utf16("Pet"), {0x00}});
    auto pet = Decode<PlayerProgressData>(RecordOf(0x07, {Repeat(0xFF, 6), profile}));
    ASSERT_NE(pet, nullptr);
    EXPECT_EQ(pet->ProfileData->Name(), "Pet");
    // Written back in the UTF-8 form.
    EXPECT_EQ(Encode(*pet->ProfileData), Join({{0x03, 0xFF}, Utf8("Pet"), {0x00}}));
}

TEST(PlayerProgressFormatTest, LinesReadWithoutTheirPartsGetFreshOnesWithAWarning) {
    engine::LogCapture log;
    // The regular line with one member, the big-level line with absent sets.
    Bytes bigLine =
        Join({{0x04}, I32(2), {0x04}, I32(1), I32(-1), I32(0), I32(-1), FreshStatistics(), FreshFallbacks()});
    Bytes bytes = RecordOf(0x05, {{0x01}, I32(6), Repeat(0xFF, 3), {0x01}, bigLine});
    auto read = Decode<PlayerProgressData>(bytes);
    ASSERT_NE(read, nullptr);
    // With header 1 this line holds just its level. Its fallbacks are missing from the data as
    // well, yet the warning leaves them out.
    const auto& regular = *read->RegularLevelProgressData;
    ASSERT_NE(regular.ProgressData, nullptr);
    ASSERT_NE(regular.StatisticData, nullptr);
    EXPECT_TRUE(regular.ProgressData->FoundPetIds->empty());
    const auto& big = *read->ExtraLevelProgressData->BigLevelProgressData;
    EXPECT_TRUE(big.ProgressData->FoundPetIds.has_value());
    EXPECT_TRUE(big.ProgressData->EventPetIds.has_value());
    EXPECT_EQ(big.ProgressData->MissedClicks, 1);

    // The order of the messages is part of the check: the big-level line is reported first,
    // although the regular line stands earlier in the data.
    EXPECT_EQ(
        log.Messages(engine::LogType::Warning),
        (std::vector<std::string>{
            "Failed to read the level line 'BigLevelProgressData' whole: FoundPetIds, EventPetIds missing, "
            "fresh ones are used",
            "Failed to read the level line 'RegularLevelProgressData' whole: ProgressData, StatisticData "
            "missing, fresh ones are used",
        }));
}

}  // namespace
}  // namespace app
