/*
 * Pins the binary form of ProgressVariablesData against bytes written out by hand. The same byte
 * array is the expected output of the serializer and, whole or altered, the input for reading
 * back.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "framework/save/BinaryProgressSerializer.h"
#include "framework/variables/ProgressVariablesData.h"

namespace framework {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Adds no length or terminator, so the table has to spell those out itself.
Bytes Text(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const auto& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

const Bytes kWorkedExample = Join({
    {0x02},
    {0x01, 0x00, 0x00, 0x00},
    {0xEE, 0xFF, 0xFF, 0xFF, 0x11, 0x00, 0x00, 0x00},
    Text("IsBigLevelChanged"),
    {0x01},
    {0x01, 0x00, 0x00, 0x00},
    {0xE8, 0xFF, 0xFF, 0xFF, 0x17, 0x00, 0x00, 0x00},
    Text("LastOpenedBigLevelIndex"),
    {0x02, 0x00, 0x00, 0x00},
});

TEST(ProgressVariablesDataTest, EncodesToTheExactBytesOfTheFileFormatAndBack) {
    ProgressVariablesData data;
    data.BoolVariables->Set("IsBigLevelChanged", true);
    data.IntVariables->Set("LastOpenedBigLevelIndex", 2);
    BinaryProgressSerializer serializer;
    Bytes bytes = std::get<ProgressBytes>(serializer.Serialize(&data));
    // The bool part with the leading count byte takes 1+4+8+17+1 = 31 bytes and the int part
    // 4+8+23+4 = 39, together 70.
    EXPECT_EQ(bytes.size(), 70u);
    EXPECT_EQ(bytes, kWorkedExample);

    auto back = serializer.Deserialize<ProgressVariablesData>(ProgressData(kWorkedExample));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->BoolVariables, data.BoolVariables);
    EXPECT_EQ(back->IntVariables, data.IntVariables);
}

TEST(ProgressVariablesDataTest, StoredMemberCountDecidesWhatIsRead) {
    BinaryProgressSerializer serializer;
    // Cuts right after the bool dictionary; the first byte must then drop from 2 to 1 to match the
    // members left.
    Bytes onlyBools(kWorkedExample.begin(), kWorkedExample.begin() + 31);
    onlyBools[0] = 0x01;
    auto bools = serializer.Deserialize<ProgressVariablesData>(ProgressData(onlyBools));
    ASSERT_NE(bools, nullptr);
    EXPECT_EQ(bools->BoolVariables->size(), 1u);
    // A member that was not stored comes back without a value, not as an empty dictionary.
    EXPECT_FALSE(bools->IntVariables.has_value());

    auto none = serializer.Deserialize<ProgressVariablesData>(ProgressData(Bytes{0x00}));
    ASSERT_NE(none, nullptr);
    EXPECT_FALSE(none->BoolVariables.has_value());

    // This single byte stands for a null record, unlike 0x00, which gives a record with no
    // members.
    EXPECT_EQ(serializer.Deserialize<ProgressVariablesData>(ProgressData(Bytes{0xFF})), nullptr);

    Bytes newer = kWorkedExample;
    newer[0] = 0x03;
    try {
        serializer.Deserialize<ProgressVariablesData>(ProgressData(newer));
        FAIL() << "a record with three members must not load";
    } catch (const SerializationException& error) {
        // The whole text is compared, so any rewording breaks this test.
        EXPECT_STREQ(
            error.what(),
            "ProgressVariablesData property count is 2 but binary's header maked as 3, can't deserialize "
            "about versioning.");
    }
}

}  // namespace
}  // namespace framework
