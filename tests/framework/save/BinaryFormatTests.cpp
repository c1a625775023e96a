/*
 * Pins down the binary save format byte by byte, in both directions. A record is a one-byte member
 * count followed by its members in the order `VisitMembers` lists them, with no names stored, so
 * the order and types of members are part of the format. Most tests encode a small record, compare
 * it with literal bytes, and decode those bytes again; others feed the reader hand-made damaged
 * input and expect a `SerializationException`. Changing an expected byte here means that existing
 * saves would be read differently.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/save/BinaryProgressSerializer.h"
#include "framework/save/Vector3Data.h"
#include "tests/framework/save/BinaryTestSupport.h"

namespace framework {
namespace {

using testing::Bytes;
using testing::Decode;
using testing::Encode;
using testing::Join;

// The one-byte underlying type matters: as a dictionary key beside a four-byte value it leaves
// three bytes of padding in each entry.
enum class Booster : std::uint8_t { Magnifier = 0, Bone = 1, Whistle = 2 };

struct TextRecord {
    std::optional<std::string> Text;
    template <class Self, class V>
    static void VisitMembers(Self& self, V& v) {
        v("Text", self.Text);
    }
};

struct FlagAndCount {
    bool Flag = false;
    std::int32_t Count = 0;
    template <class Self, class V>
    static void VisitMembers(Self& self, V& v) {
        v("Flag", self.Flag);
        v("Count", self.Count);
    }
};

struct Inner {
    std::int16_t Value = 0;
    template <class Self, class V>
    static void VisitMembers(Self& self, V& v) {
        v("Value", self.Value);
    }
};

// The current shape of a record; `RecordV1` is how it looked before three members were added.
struct RecordV2 {
    // The initial values differ from zero and null, so a test can tell a member left at its
    // default from one the reader has cleared.
    std::int32_t Level = 1;
    std::optional<std::string> Name = "player";
    std::int32_t Lives = 5;
    std::optional<std::vector<std::int32_t>> Stars = std::vector<std::int32_t>{1};
    std::shared_ptr<Inner> Child = std::make_shared<Inner>();
    template <class Self, class V>
    static void VisitMembers(Self& self, V& v) {
        v("Level", self.Level);
        v("Name", self.Name);
        v("Lives", self.Lives);
        v("Stars", self.Stars);
        v("Child", self.Child);
    }
};

// Its two members match the first two of `RecordV2` in order and type. New members can therefore
// only be added at the end if old records are to load.
struct RecordV1 {
    std::int32_t Level = 0;
    std::optional<std::string> Name;
    template <class Self, class V>
    static void VisitMembers(Self& self, V& v) {
        v("Level", self.Level);
        v("Name", self.Name);
    }
};

struct Collections {
    std::optional<OrderedDictionary<Booster, std::int32_t>> Boosters;
    std::optional<OrderedDictionary<std::string, std::int32_t>> Named;
    std::optional<OrderedSet<std::int32_t>> Seen;
    std::optional<std::vector<Vector3Data>> Points;
    // Unlike the members above it cannot be null, so the reader has to turn a stored null into an
    // empty list.
    std::vector<std::string> Tags;
    template <class Self, class V>
    static void VisitMembers(Self& self, V& v) {
        v("Boosters", self.Boosters);
        v("Named", self.Named);
        v("Seen", self.Seen);
        v("Points", self.Points);
        v("Tags", self.Tags);
    }
};

struct Stamp {
    engine::DateTime At;
    template <class Self, class V>
    static void VisitMembers(Self& self, V& v) {
        v("At", self.At);
    }
};

struct WithComputed {
    std::int32_t A = 0;
    std::int32_t B = 0;
    std::int32_t Sum() const { return A + B; }
    template <class Self, class V>
    static void VisitMembers(Self& self, V& v) {
        v("A", self.A);
        // Passes a function instead of a member, so there is a value to write but no place to
        // store one on reading.
        v.Computed("Sum", [&] { return self.Sum(); });
        v("B", self.B);
    }
};

struct TooWide {
    std::array<std::uint8_t, 250> Values{};
    template <class Self, class V>
    static void VisitMembers(Self& self, V& v) {
        // Visits the same name 250 times; what counts for the header is the number of visits.
        for (auto& value : self.Values) {
            v("Value", value);
        }
    }
};

TEST(BinaryFormatTest, StringsHaveTheirExactBytesAndRoundTrip) {
    struct Case {
        std::optional<std::string> text;
        Bytes bytes;
    };
    // A string starts with the bitwise complement of its UTF-8 length, then its length in UTF-16
    // units, then the bytes. For "abc", ~3 is -4, stored as FC FF FF FF, followed by 3. The
    // complement of zero would be -1, which already means null, so an empty string is a plain
    // zero.
    const std::vector<Case> cases = {
        {"abc", {0xFC, 0xFF, 0xFF, 0xFF, 0x03, 0x00, 0x00, 0x00, 0x61, 0x62, 0x63}},
        {"\xC3\xA9", {0xFD, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00, 0xC3, 0xA9}},
        {std::nullopt, {0xFF, 0xFF, 0xFF, 0xFF}},
        {"", {0x00, 0x00, 0x00, 0x00}},
        // U+1F600: four UTF-8 bytes, a surrogate pair of two UTF-16 units.
        {"\xF0\x9F\x98\x80", {0xFB, 0xFF, 0xFF, 0xFF, 0x02, 0x00, 0x00, 0x00, 0xF0, 0x9F, 0x98, 0x80}},
    };
    for (const auto& c : cases) {
        TextRecord record;
        record.Text = c.text;
        // The leading 0x01 is the record's member count.
        Bytes expected = Join({{0x01}, c.bytes});
        EXPECT_EQ(Encode(record), expected) << c.text.value_or("<null>");
        auto decoded = Decode<TextRecord>(expected);
        ASSERT_NE(decoded, nullptr);
        EXPECT_EQ(decoded->Text, c.text);
    }
}

TEST(BinaryFormatTest, ReaderAcceptsTheUtf16FormAndRejectsBrokenText) {
    // Positive header: two UTF-16 units "hi".
    auto utf16 = Decode<TextRecord>({0x01, 0x02, 0x00, 0x00, 0x00, 'h', 0x00, 'i', 0x00});
    ASSERT_NE(utf16, nullptr);
    EXPECT_EQ(utf16->Text, "hi");

    // Each entry must throw rather than yield a shortened text or a partly filled record. The huge
    // lengths also have to be refused against the bytes actually left, before memory is set aside
    // for them.
    const std::vector<Bytes> broken = {
        {0x01, 0xFD, 0xFF, 0xFF, 0xFF, 0x02, 0x00, 0x00, 0x00, 0xC3, 0x28},  // invalid UTF-8
        {0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0xD8},                          // lone surrogate
        {0x01, 0xFC, 0xFF, 0xFF, 0xFF, 0x03, 0x00, 0x00, 0x00, 0x61},        // 3 bytes, 1 left
        {0x01, 0xFE, 0xFF, 0xFF, 0xFF, 0x07, 0x00, 0x00, 0x00, 0x61},        // 7 units > 3 * (1 + 1)
        {0x01, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x61},        // negative unit count
        {0x01, 0x00, 0x00, 0x00, 0x80},                                      // 2^31 bytes of nothing
        {0x01, 0xFF, 0xFF, 0xFF, 0x7F},                                      // 2^31 - 1 UTF-16 units
        {0x01, 0xFF, 0xFF},                                                  // ends inside the header
    };
    for (const auto& bytes : broken) {
        // The leading `::` is needed because a bare `testing` means `framework::testing` inside
        // this namespace.
        EXPECT_THROW(Decode<TextRecord>(bytes), SerializationException) << ::testing::PrintToString(bytes);
    }
}

TEST(BinaryFormatTest, WriterStoresBrokenUtf8AsReplacementCharacters) {
    TextRecord record;
    // The byte 0xFF never occurs in valid UTF-8. It is stored as U+FFFD, the bytes EF BF BD, so
    // the reader, which rejects invalid text, can load the record again.
    record.Text = std::string("a\xFF");
    auto decoded = Decode<TextRecord>(Encode(record));
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->Text, "a\xEF\xBF\xBD");
}

TEST(BinaryFormatTest, PlainMembersArePackedAndStructuresAligned) {
    FlagAndCount record;
    record.Flag = true;
    record.Count = 0x01020304;
    // The integer follows the one-byte flag directly, without padding, lowest byte first.
    EXPECT_EQ(Encode(record), (Bytes{0x02, 0x01, 0x04, 0x03, 0x02, 0x01}));

    Collections collections;
    collections.Boosters.emplace();
    // `Whistle` is 2, so the entry is the key byte 02, three padding bytes written as zero, and
    // then 7 in four bytes.
    collections.Boosters->Set(Booster::Whistle, 7);
    // Stored as three four-byte floats: 1.0 is 0x3F800000, 2.0 is 0x40000000 and -0.5 is
    // 0xBF000000, each lowest byte first.
    collections.Points = std::vector<Vector3Data>{{1.0f, 2.0f, -0.5f}};
    Bytes expected = Join({
        {0x05},
        {0x01, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x07, 0x00, 0x00, 0x00},  // 4 + one 8-byte entry
        {0xFF, 0xFF, 0xFF, 0xFF},                                                  // null dictionary
        {0xFF, 0xFF, 0xFF, 0xFF},                                                  // null set
        {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x00, 0xBF},
        {0x00, 0x00, 0x00, 0x00},  // a list that cannot be null is written empty
    });
    EXPECT_EQ(Encode(collections), expected);
    auto decoded = Decode<Collections>(expected);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->Boosters, collections.Boosters);
    EXPECT_FALSE(decoded->Named.has_value());
    EXPECT_FALSE(decoded->Seen.has_value());
    EXPECT_EQ(decoded->Points, collections.Points);
}

TEST(BinaryFormatTest, PaddingIsIgnoredAndRepeatsFollowCollectionRules) {
    Bytes bytes = Join({
        {0x05},
        // two entries of key Bone, garbage in the padding: the later value wins
        {0x02, 0x00, 0x00, 0x00, 0x01, 0xAA, 0xBB, 0xCC, 0x05, 0x00, 0x00, 0x00},
        {0x01, 0xAA, 0xBB, 0xCC, 0x09, 0x00, 0x00, 0x00},
        {0xFF, 0xFF, 0xFF, 0xFF},
        // a set holding 4, 4, 6
        {0x03, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x06, 0x00, 0x00, 0x00},
        {0xFF, 0xFF, 0xFF, 0xFF},
        {0xFF, 0xFF, 0xFF, 0xFF},  // a stored null for a list that cannot be null reads as empty
        {0xDE, 0xAD},              // leftover bytes of an earlier, longer record
    });
    // Reading ends with the last declared member, so the two leftover bytes are neither used nor
    // treated as an error.
    auto decoded = Decode<Collections>(bytes);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->Boosters, (OrderedDictionary<Booster, std::int32_t>{{Booster::Bone, 9}}));
    EXPECT_EQ(decoded->Seen, (OrderedSet<std::int32_t>{4, 6}));
    EXPECT_TRUE(decoded->Tags.empty());
}

TEST(BinaryFormatTest, OlderRecordLoadsWithAddedMembersZeroNotInitialValues) {
    RecordV1 old;
    old.Level = 42;
    old.Name = "Ann";
    // The header says 2 where five members are declared. The reader fills those two and sets the
    // rest to zero or null, so `Lives` becomes 0 and not its initial 5.
    auto current = Decode<RecordV2>(Encode(old));
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->Level, 42);
    EXPECT_EQ(current->Name, "Ann");
    EXPECT_EQ(current->Lives, 0);
    EXPECT_FALSE(current->Stars.has_value());
    EXPECT_EQ(current->Child, nullptr);

    RecordV2 full;
    full.Child->Value = -2;
    auto back = Decode<RecordV2>(Encode(full));
    ASSERT_NE(back, nullptr);
    ASSERT_NE(back->Child, nullptr);
    EXPECT_EQ(back->Child->Value, -2);
    EXPECT_EQ(back->Stars, full.Stars);
}

TEST(BinaryFormatTest, NewerRecordFailsWithTheVersioningText) {
    RecordV2 newer;
    // The opposite direction of the previous test: a header of 5 against two declared members is
    // refused, since the reader has no types for the extra bytes.
    try {
        Decode<RecordV1>(Encode(newer));
        FAIL() << "a record with more members than declared must not load";
    } catch (const SerializationException& error) {
        // The message is compared exactly, so any change to its wording in the serializer has to
        // be made here too.
        EXPECT_STREQ(error.what(),
                     "RecordV1 property count is 2 but binary's header maked as 5, can't deserialize about "
                     "versioning.");
    }
}

TEST(BinaryFormatTest, MissingRecordsAndEmptyData) {
    BinaryProgressSerializer serializer;
    EXPECT_EQ(serializer.Deserialize<RecordV1>(ProgressData(Bytes{})), nullptr);
    EXPECT_EQ(serializer.Deserialize<RecordV1>(ProgressData()), nullptr);
    // A count byte of 0xFF marks a null record, and whatever follows it is not looked at.
    EXPECT_EQ(serializer.Deserialize<RecordV1>(ProgressData(Bytes{0xFF, 0x01})), nullptr);
    // A null record is written as no bytes at all, which reads back as null by the first check
    // above.
    EXPECT_EQ(std::get<ProgressBytes>(serializer.Serialize<RecordV1>(nullptr)), Bytes{});
    // The data holds either bytes or text; text given to the binary serializer is a wrong kind of
    // data, not a damaged record, hence the different exception.
    EXPECT_THROW(serializer.Deserialize<RecordV1>(ProgressData(std::string("{}"))),
                 engine::InvalidCastException);

    RecordV2 withNullChild;
    withNullChild.Child = nullptr;
    Bytes bytes = Encode(withNullChild);
    // `Child` is visited last, so its null marker is the final byte of the record.
    EXPECT_EQ(bytes.back(), 0xFF);
    EXPECT_EQ(Decode<RecordV2>(bytes)->Child, nullptr);
}

TEST(BinaryFormatTest, CountsAreCheckedBeforeAnythingIsRead) {
    // The first count would need 16 * 8 = 128 bytes. In the third entry sixteen FF bytes make the
    // four nullable collections null, so that the huge count lands on `Tags`.
    const std::vector<Bytes> broken = {
        {0x05, 0x10, 0x00, 0x00, 0x00, 0x01},  // 16 entries of 8 bytes, 1 byte left
        {0x05, 0xFE, 0xFF, 0xFF, 0xFF},        // count -2
        {0x05, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
         0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F},  // 2^31 - 1 strings
        {0x05, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00},              // ends inside a count
    };
    for (const auto& bytes : broken) {
        EXPECT_THROW(Decode<Collections>(bytes), SerializationException) << ::testing::PrintToString(bytes);
    }
}

TEST(BinaryFormatTest, DateTimesCarryTheirKindInTheTopBits) {
    Stamp utc;
    utc.At = engine::DateTime(2024, 1, 1, engine::DateTimeKind::Utc);
    Bytes bytes = Encode(utc);
    // After the member count come eight bytes, lowest first, so the last one holds the kind in its
    // top two bits. 0x48 is 01001000: kind 1 for UTC, and the start of the ticks below it.
    EXPECT_EQ(bytes, (Bytes{0x01, 0x00, 0xC0, 0x00, 0x99, 0x5C, 0x0A, 0xDC, 0x48}));
    EXPECT_EQ(Decode<Stamp>(bytes)->At.Kind(), engine::DateTimeKind::Utc);

    // 0xC8 is 11001000: just the top two bits change, so the ticks stay as they were.
    bytes[8] = 0xC8;  // kind 3: local in a repeated hour
    EXPECT_EQ(Decode<Stamp>(bytes)->At.Kind(), engine::DateTimeKind::Local);
    // Equal although the kinds differ, so comparison goes by the ticks alone.
    EXPECT_EQ(Decode<Stamp>(bytes)->At, utc.At);
    // 0x3F clears both kind bits and sets the six highest tick bits, which is more than a date can
    // hold.
    bytes[8] = 0x3F;  // ticks past the last day
    EXPECT_THROW(Decode<Stamp>(bytes), SerializationException);
}

TEST(BinaryFormatTest, ComputedMembersAreWrittenAndDroppedOnRead) {
    WithComputed record;
    record.A = 2;
    record.B = 3;
    Bytes bytes = Encode(record);
    // The count is 3, so a computed member takes a place in the header and in the byte order like
    // any other.
    EXPECT_EQ(bytes, (Bytes{0x03, 2, 0, 0, 0, 5, 0, 0, 0, 3, 0, 0, 0}));
    // Index 5 is the lowest byte of the stored sum: one count byte and the four bytes of `A` come
    // before it.
    bytes[5] = 99;  // a stale stored sum changes nothing
    auto decoded = Decode<WithComputed>(bytes);
    EXPECT_EQ(decoded->A, 2);
    EXPECT_EQ(decoded->B, 3);
}

TEST(BinaryFormatTest, RecordsOf250MembersCannotBeWritten) {
    TooWide record;
    // A count of 250 would still fit in the header byte, so this is a limit the writer enforces,
    // not an overflow.
    EXPECT_THROW(Encode(record), SerializationException);
}

}  // namespace
}  // namespace framework
