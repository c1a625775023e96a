// Members kept behind a getter and a setter: stored as the plain value, read and zeroed through the
// setter so observers of the value hear about it.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/reactive/ReactiveProperty.h"
#include "framework/save/BinaryProgressSerializer.h"
#include "framework/save/JsonProgressSerializer.h"

namespace framework {
namespace {

using Bytes = std::vector<std::uint8_t>;

struct Counter {
    std::int32_t Value = 0;
    template <class Self, class V>
    static void VisitMembers(Self& self, V& v) {
        v("Value", self.Value);
    }
};

// The starting values 7, "guest" and true all differ from zero, so the tests can tell a member
// that was zeroed from one that was left alone. The constructor fills the level directly, which
// leaves the setter count at 0.
struct Watched {
    Watched() : level(7), name(std::optional<std::string>("guest")) {}

    std::int32_t Level() const { return level.Value(); }
    void SetLevel(std::int32_t value) {
        // Counts every call, also one that sets the value already held, so the tests see whether a
        // reader went through the setter.
        ++levelSets;
        level.SetValue(value);
    }
    const std::optional<std::string>& Name() const { return name.Value(); }
    void SetName(std::optional<std::string> value) { name.SetValue(std::move(value)); }
    std::shared_ptr<Counter> Child() const { return child; }
    void SetChild(std::shared_ptr<Counter> value) { child = std::move(value); }

    engine::ReactiveProperty<std::int32_t> level;
    engine::ReactiveProperty<std::optional<std::string>> name;
    std::shared_ptr<Counter> child;
    bool Flag = true;
    int levelSets = 0;

    template <class Self, class V>
    static void VisitMembers(Self& self, V& v) {
        // The visitor gets the record together with a getter and a setter. Such a property counts
        // as one stored member, just like the plain flag at the end.
        v.Property("Level", self, &Watched::Level, &Watched::SetLevel);
        v.Property("Name", self, &Watched::Name, &Watched::SetName);
        v.Property("Child", self, &Watched::Child, &Watched::SetChild);
        v("Flag", self.Flag);
    }
};

Bytes Encode(const Watched& record) {
    return std::get<ProgressBytes>(BinaryProgressSerializer().Serialize(&record));
}

std::shared_ptr<Watched> Decode(const Bytes& bytes) {
    return BinaryProgressSerializer().Deserialize<Watched>(ProgressData(bytes));
}

TEST(PropertyMemberTest, StoresTheGettersValueAndReadsThroughTheSetter) {
    Watched record;
    record.SetLevel(3);
    record.SetName("Bob");
    record.SetChild(std::make_shared<Counter>(Counter{9}));
    record.Flag = false;
    // 0x04 is the member count, followed by the level as four bytes, lowest first. The name's
    // length 3 comes first as its complement (0xFFFFFFFC, or -4) and then as a plain 3, before its
    // letters. The child has its own member count of 1 and the value 9, and the last byte is the
    // flag.
    const Bytes expected = {0x04, 0x03, 0x00, 0x00, 0x00, 0xFC, 0xFF, 0xFF, 0xFF, 0x03, 0x00,
                            0x00, 0x00, 'B',  'o',  'b',  0x01, 0x09, 0x00, 0x00, 0x00, 0x00};
    ASSERT_EQ(Encode(record), expected);

    auto decoded = Decode(expected);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->Level(), 3);
    // The reader sets the level once and does not zero it beforehand.
    EXPECT_EQ(decoded->levelSets, 1);
    EXPECT_EQ(decoded->Name(), "Bob");
    ASSERT_NE(decoded->Child(), nullptr);
    EXPECT_EQ(decoded->Child()->Value, 9);
    EXPECT_FALSE(decoded->Flag);
}

TEST(PropertyMemberTest, MembersTheFileLacksAreZeroedThroughTheSetter) {
    // One stored member: the level; the name, the child and the flag take zero values, not the
    // constructor's "guest" and true.
    auto decoded = Decode({0x01, 0x05, 0x00, 0x00, 0x00});
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->Level(), 5);
    EXPECT_EQ(decoded->Name(), std::nullopt);
    EXPECT_EQ(decoded->Child(), nullptr);
    EXPECT_FALSE(decoded->Flag);

    // Zero members: the level is zeroed by a call of the setter.
    auto empty = Decode({0x00});
    // A count of zero still means a record is present, so the result is not null.
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->Level(), 0);
    EXPECT_EQ(empty->levelSets, 1);
}

TEST(PropertyMemberTest, AFileWithMoreMembersFailsTheRead) {
    // The count says five where the record has four. Plain records store no sizes, so the reader
    // could not know how far to skip and has to fail.
    EXPECT_THROW(Decode({0x05, 0x05, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}),
                 SerializationException);
}

TEST(PropertyMemberTest, JsonFormRoundTripsAndKeepsInitialValuesForMissingKeys) {
    Watched record;
    record.SetLevel(12);
    // A null name is written out as such and must come back as null, which is different from a
    // missing key.
    record.SetName(std::nullopt);
    const auto text = std::get<std::string>(JsonProgressSerializer().Serialize(&record));
    auto decoded = JsonProgressSerializer().Deserialize<Watched>(ProgressData(text));
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->Level(), 12);
    EXPECT_EQ(decoded->Name(), std::nullopt);
    EXPECT_EQ(decoded->Child(), nullptr);

    // Only the level is in the text. The name and the flag keep what the constructor gave them,
    // where the binary reader would have zeroed both.
    auto partial =
        JsonProgressSerializer().Deserialize<Watched>(ProgressData(std::string(R"({"Level": 4})")));
    ASSERT_NE(partial, nullptr);
    EXPECT_EQ(partial->Level(), 4);
    EXPECT_EQ(partial->Name(), "guest");
    EXPECT_TRUE(partial->Flag);
}

}  // namespace
}  // namespace framework
