// The record forms beyond plain members: version-tolerant records with their size lists and
// variable-length integers, the after-read hook of both readers, and getter/setter properties.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/save/BinaryProgressSerializer.h"
#include "framework/save/JsonProgressSerializer.h"
#include "tests/framework/save/BinaryTestSupport.h"

namespace framework {
namespace {

using testing::Bytes;
using testing::Decode;
using testing::Encode;
using testing::Join;

// The flag selects the encoding that lists the size of each member after the member count. With no
// members of its own, any member found in the data is unknown to it and has to be skipped.
struct Empty {
    static constexpr bool VersionTolerant = true;
    template <class Self, class V>
    static void VisitMembers(Self&, V&) {}
};

// An empty tolerant record followed by a plain member, to see where reading goes on.
struct HoldsEmpty {
    std::shared_ptr<Empty> Reward;
    std::int32_t After = 0;
    template <class Self, class V>
    static void VisitMembers(Self& self, V& v) {
        v("Reward", self.Reward);
        v("After", self.After);
    }
};

// The initial 7 and "x" differ from zero, so a member absent from the data can be seen to be
// zeroed.
struct TolerantPair {
    static constexpr bool VersionTolerant = true;
    std::int32_t Count = 7;
    std::optional<std::string> Name = "x";
    template <class Self, class V>
    static void VisitMembers(Self& self, V& v) {
        v("Count", self.Count);
        v("Name", self.Name);
    }
};

TEST(RecordFormsTest, TolerantRecordSkipsMembersByTheirSizes) {
    HoldsEmpty holder;
    holder.Reward = std::make_shared<Empty>();
    holder.After = 9;
    // The holder's count of 2 is followed by a single zero for the empty record, with no sizes
    // after it, and then by the four bytes of After.
    EXPECT_EQ(Encode(holder), (Bytes{0x02, 0x00, 0x09, 0x00, 0x00, 0x00}));

    // Two members of three and zero bytes this build does not know.
    auto read = Decode<HoldsEmpty>({0x02, 0x02, 0x03, 0x00, 0xAA, 0xBB, 0xCC, 0x05, 0x00, 0x00, 0x00});
    ASSERT_NE(read, nullptr);
    EXPECT_NE(read->Reward, nullptr);
    EXPECT_EQ(read->After, 5);

    TolerantPair pair;
    pair.Count = 3;
    pair.Name = "ab";
    Bytes pairBytes = Encode(pair);
    // The sizes 4 and 10 stand together before the first value. Ten is the name's cost: four bytes
    // for the complement of its length, four for the length itself and two letters.
    EXPECT_EQ(pairBytes, (Bytes{0x02, 0x04, 0x0A, 0x03, 0x00, 0x00, 0x00, 0xFD, 0xFF, 0xFF, 0xFF, 0x02, 0x00,
                                0x00, 0x00, 'a', 'b'}));
    // A newer build's third member is skipped; an older one's single member leaves the name zero.
    auto newer = Decode<TolerantPair>(
        {0x03, 0x04, 0x04, 0x02, 0x03, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x11, 0x22});
    ASSERT_NE(newer, nullptr);
    EXPECT_EQ(newer->Count, 3);
    EXPECT_EQ(newer->Name, std::nullopt);
    auto older = Decode<TolerantPair>({0x01, 0x04, 0x08, 0x00, 0x00, 0x00});
    ASSERT_NE(older, nullptr);
    EXPECT_EQ(older->Count, 8);
    // Null and not the initial "x": a member that was not stored is zeroed in tolerant records
    // too.
    EXPECT_EQ(older->Name, std::nullopt);
    // A member stored with spare bytes after it reads, and the spare bytes are passed over.
    auto padded = Decode<TolerantPair>({0x01, 0x06, 0x08, 0x00, 0x00, 0x00, 0xEE, 0xEE});
    ASSERT_NE(padded, nullptr);
    EXPECT_EQ(padded->Count, 8);
}

TEST(RecordFormsTest, EveryVariableLengthFormGivesTheSize) {
    struct Case {
        const char* form;
        Bytes size;
        std::int32_t value;
    };
    // A small value is its own byte; otherwise the first byte names the width and sign of the
    // number that follows, lowest byte first, so 0x2C, 0x01 is 256 + 44 = 300. The 200 row needs
    // the unsigned form, since 0xC8 as a signed byte would be -56.
    const std::vector<Case> cases = {
        {"itself", {0x05}, 5},
        {"unsigned byte", {0x87, 0xC8}, 200},
        {"signed byte", {0x86, 0x07}, 7},
        {"unsigned 16-bit", {0x85, 0x2C, 0x01}, 300},
        {"signed 16-bit", {0x84, 0x2C, 0x01}, 300},
        {"unsigned 32-bit", {0x83, 0x2C, 0x01, 0x00, 0x00}, 300},
        {"signed 32-bit", {0x82, 0x2C, 0x01, 0x00, 0x00}, 300},
        {"unsigned 64-bit", {0x81, 0x2C, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, 300},
        {"signed 64-bit", {0x80, 0x2C, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, 300},
    };
    for (const auto& c : cases) {
        Bytes skipped(static_cast<std::size_t>(c.value), 0xAB);
        // The holder has two members and its empty record one unknown member of the size under
        // test. Exactly that many filler bytes follow, so a size read wrongly would leave After
        // different from 42.
        auto read = Decode<HoldsEmpty>(Join({{0x02, 0x01}, c.size, skipped, {0x2A, 0x00, 0x00, 0x00}}));
        ASSERT_NE(read, nullptr) << c.form;
        EXPECT_EQ(read->After, 42) << c.form;
    }
}

TEST(RecordFormsTest, BadSizesFailTheRead) {
    // Each row opens with the holder's two members and the count of unknown members, so the size
    // list starts at the third byte. A size has to be non-negative, fit in 32 bits and stay within
    // the bytes that are left. The range matters before narrowing: cut to 32 bits, 2^32 would turn
    // into 0.
    const std::vector<Bytes> broken = {
        {0x02, 0x01, 0x86, 0xFB, 0x00, 0x00, 0x00, 0x00},                    // -5
        {0x02, 0x01, 0xF0, 0x00, 0x00, 0x00, 0x00},                          // -16 as itself
        {0x02, 0x01, 0x10, 0x00, 0x00, 0x00, 0x00},                          // 16 bytes, 4 left
        {0x02, 0x01, 0x83, 0x00, 0x00, 0x00, 0x80, 0x00},                    // 2^31
        {0x02, 0x01, 0x81, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00},  // 2^32
        {0x02, 0x01, 0x80, 0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0xFF, 0xFF, 0xFF},  // -2^31 - 1
        {0x02, 0x01, 0x85, 0x2C},                                            // ends inside a size
        {0x02, 0x02, 0x03, 0x03, 0xAA, 0xBB, 0xCC},                          // the second runs past the end
    };
    for (const auto& bytes : broken) {
        // The leading colons reach GoogleTest's namespace; a plain "testing" would find
        // framework::testing here.
        EXPECT_THROW(Decode<HoldsEmpty>(bytes), SerializationException) << ::testing::PrintToString(bytes);
    }
    // A known member that reads past its stored size.
    EXPECT_THROW(Decode<TolerantPair>({0x01, 0x02, 0x08, 0x00, 0x00, 0x00}), SerializationException);
}

TEST(RecordFormsTest, VariableLengthIntegersRoundTripInTheirSmallestForm) {
    struct Case {
        std::int32_t value;
        std::size_t bytes;
    };
    const std::int32_t min = std::numeric_limits<std::int32_t>::min();
    const std::int32_t max = std::numeric_limits<std::int32_t>::max();
    // One byte covers -120 to 127, because the byte values of -128 to -121 serve as the markers
    // for the longer forms. Beyond that the cost is a marker plus one, two or four bytes. Positive
    // values use the unsigned forms, so 255 still takes two bytes, while -129 already needs three.
    const std::vector<Case> cases = {{0, 1},    {127, 1},  {-120, 1},   {-121, 2},   {128, 2},
                                     {255, 2},  {256, 3},  {65535, 3},  {65536, 5},  {max, 5},
                                     {-128, 2}, {-129, 3}, {-32768, 3}, {-32769, 5}, {min, 5}};
    for (const auto& c : cases) {
        BinaryWriter writer;
        writer.WriteVarInt(c.value);
        EXPECT_EQ(writer.Bytes().size(), c.bytes) << c.value;
        BinaryReader reader(writer.Bytes(), "VarInt");
        EXPECT_EQ(reader.ReadVarInt(), c.value);
        // Nothing may be left over, or the next value in a record would be read from the wrong
        // place.
        EXPECT_EQ(reader.Remaining(), 0u);
    }
}

// The after-read hooks take no arguments, so they report here. The list is shared by all records
// of this kind and has to be cleared before each read that is checked.
std::vector<std::string> g_reads;

struct Leaf {
    std::int32_t Id = 0;
    void OnAfterRead() { g_reads.push_back("leaf " + std::to_string(Id)); }
    template <class Self, class V>
    static void VisitMembers(Self& self, V& v) {
        v("Id", self.Id);
    }
};

struct Branch {
    std::shared_ptr<Leaf> First;
    std::shared_ptr<Leaf> Second;
    // Not in the member list, so it is never stored; only the hook sets it.
    std::int32_t LeavesSeen = 0;
    void OnAfterRead() {
        // Gives the right count only if both leaves are already in place when the hook runs.
        LeavesSeen = (First ? 1 : 0) + (Second ? 1 : 0);
        g_reads.push_back("branch");
    }
    template <class Self, class V>
    static void VisitMembers(Self& self, V& v) {
        v("First", self.First);
        v("Second", self.Second);
    }
};

struct Root {
    std::shared_ptr<Branch> Child;
    void OnAfterRead() { g_reads.push_back("root"); }
    template <class Self, class V>
    static void VisitMembers(Self& self, V& v) {
        v("Child", self.Child);
    }
};

TEST(RecordFormsTest, BothReadersCallTheAfterReadHookInnerFirst) {
    Root root;
    root.Child = std::make_shared<Branch>();
    root.Child->First = std::make_shared<Leaf>();
    root.Child->First->Id = 1;
    root.Child->Second = std::make_shared<Leaf>();
    root.Child->Second->Id = 2;
    // Leaves come in member order, then the record that holds them, then the root.
    const std::vector<std::string> expected = {"leaf 1", "leaf 2", "branch", "root"};

    // Cleared ahead of the encoding as well, so a hook called while writing would also break the
    // comparison.
    g_reads.clear();
    auto binary = Decode<Root>(Encode(root));
    EXPECT_EQ(g_reads, expected);
    EXPECT_EQ(binary->Child->LeavesSeen, 2);

    JsonProgressSerializer json;
    ProgressData text = json.Serialize(&root);
    g_reads.clear();
    auto fromJson = json.Deserialize<Root>(text);
    EXPECT_EQ(g_reads, expected);
    EXPECT_EQ(fromJson->Child->LeavesSeen, 2);

    // A record stored with fewer members still gets its hook; absent records get none.
    g_reads.clear();
    // One member each for the root, the branch and the leaf, then the leaf's Id of 4. The branch's
    // second leaf is missing, so it stays null and the branch counts one.
    auto shortBranch = Decode<Root>({0x01, 0x01, 0x01, 0x04, 0x00, 0x00, 0x00});
    EXPECT_EQ(g_reads, (std::vector<std::string>{"leaf 4", "branch", "root"}));
    EXPECT_EQ(shortBranch->Child->LeavesSeen, 1);
}

// A value held behind a getter and a setter, with the setter's calls counted.
class Counter {
public:
    std::int32_t Value() const { return value_; }
    void SetValue(std::int32_t value) {
        value_ = value;
        ++sets_;
    }
    int Sets() const { return sets_; }

    std::int32_t Extra = 0;

    template <class Self, class V>
    static void VisitMembers(Self& self, V& v) {
        v.Property("Value", self, &Counter::Value, &Counter::SetValue);
        v("Extra", self.Extra);
    }

private:
    // Differs from zero, so a value zeroed by the binary reader can be told from one the JSON
    // reader left alone.
    std::int32_t value_ = 5;
    int sets_ = 0;
};

TEST(RecordFormsTest, PropertiesAreStoredAsThePlainValueAndZeroedThroughTheSetter) {
    Counter counter;
    // The two low bytes differ, so the expected data also fixes the byte order: 0x02 comes before
    // 0x01.
    counter.SetValue(0x0102);
    counter.Extra = 3;
    EXPECT_EQ(Encode(counter), (Bytes{0x02, 0x02, 0x01, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00}));
    auto back = Decode<Counter>(Encode(counter));
    EXPECT_EQ(back->Value(), 0x0102);
    // The decoded object is a new one, so its single setter call came from the reader.
    EXPECT_EQ(back->Sets(), 1);

    // No members are stored, so the 5 it starts with has to be replaced by 0, again through the
    // setter.
    auto none = Decode<Counter>({0x00});
    EXPECT_EQ(none->Value(), 0);
    EXPECT_EQ(none->Sets(), 1);

    JsonProgressSerializer json;
    ProgressData text = json.Serialize(&counter);
    // 0x0102 is 258 in decimal: the property appears in the text as a plain number.
    EXPECT_EQ(std::get<std::string>(text).find("\"Value\": 258") != std::string::npos, true);
    auto fromJson = json.Deserialize<Counter>(text);
    EXPECT_EQ(fromJson->Value(), 0x0102);
    // The JSON reader keeps a value the text lacks.
    auto lacking = json.Deserialize<Counter>(ProgressData(std::string("{\"Extra\": 1}")));
    EXPECT_EQ(lacking->Value(), 5);
    // Keeping the value means not calling the setter at all, so observers would hear nothing.
    EXPECT_EQ(lacking->Sets(), 0);
}

struct SharedFlags {
    std::shared_ptr<OrderedDictionary<std::string, bool>> Flags;
    template <class Self, class V>
    static void VisitMembers(Self& self, V& v) {
        v("Flags", self.Flags);
    }
};

TEST(RecordFormsTest, SharedCollectionsAreStoredAsTheCollection) {
    SharedFlags none;
    // After the member count, a null pointer is stored as a collection of length -1. The pointer
    // itself adds no bytes.
    EXPECT_EQ(Encode(none), (Bytes{0x01, 0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(Decode<SharedFlags>(Encode(none))->Flags, nullptr);

    SharedFlags one;
    one.Flags = std::make_shared<OrderedDictionary<std::string, bool>>();
    one.Flags->Set("A", true);
    // One member, an entry count of 1, then the key "A" with its length as complement and as plain
    // number, and the value true as one byte. No marker shows that the dictionary is held by a
    // pointer.
    const Bytes bytes = {0x01, 0x01, 0x00, 0x00, 0x00, 0xFE, 0xFF, 0xFF,
                         0xFF, 0x01, 0x00, 0x00, 0x00, 'A',  0x01};
    EXPECT_EQ(Encode(one), bytes);
    auto read = Decode<SharedFlags>(bytes);
    ASSERT_NE(read->Flags, nullptr);
    // Compares the contents, since the reader builds a dictionary of its own.
    EXPECT_EQ(*read->Flags, *one.Flags);

    JsonProgressSerializer json;
    auto fromJson = json.Deserialize<SharedFlags>(json.Serialize(&one));
    ASSERT_NE(fromJson->Flags, nullptr);
    EXPECT_EQ(*fromJson->Flags, *one.Flags);
    // Null must also survive the text form and not come back as an empty dictionary.
    EXPECT_EQ(json.Deserialize<SharedFlags>(json.Serialize(&none))->Flags, nullptr);
}

}  // namespace
}  // namespace framework
