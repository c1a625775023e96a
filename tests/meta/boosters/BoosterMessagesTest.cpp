// The level and booster messages: their fields in declared order, the constructor's argument
// order, and each booster message's kind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "meta/boosters/BoosterMessages.h"
#include "meta/boosters/LevelMessages.h"

namespace meta {
namespace {

// Checks the level and booster messages by visiting their members and comparing the names with
// hand-written lists, then by reading constructor arguments back through the getters. FieldNames
// is the visitor: a message hands it each field as a name and a value, and it keeps the names in
// visiting order. FieldsOf runs one such visit, so the table in the test needs one line per
// message.
struct FieldNames {
    std::vector<std::string> names;
    template <class T>
    void operator()(const char* name, const T&) {
        names.emplace_back(name);
    }
};

template <class Msg>
std::vector<std::string> FieldsOf(const Msg& message) {
    // The visitor is passed as an lvalue, so the names collected during the visit are still in it
    // afterwards.
    FieldNames visitor;
    Msg::VisitMembers(message, visitor);
    return visitor.names;
}

TEST(BoosterMessagesTest, FieldsComeInDeclaredOrderAndConstructorsTakeThemInOrder) {
    auto config = std::make_shared<level::LevelConfig>();
    auto line = std::make_shared<app::LevelData>();
    struct Row {
        std::vector<std::string> fields;
        std::vector<std::string> expected;
    };
    // Names are compared as ordered lists, so swapping two fields fails a row. The whistle row
    // differs from the magnifier and bone rows: its cost is visited before its item id, although
    // its constructor takes the id first.
    const std::vector<Row> rows = {
        {FieldsOf(StartLevelMsg(config, line)), {"Config", "Data"}},
        {FieldsOf(PreEndLevelMsg(LevelResultType::TimeOut, config, line)), {"ResultType", "Config", "Data"}},
        {FieldsOf(EndLevelMsg(LevelResultType::HealthLeft, config, line)), {"ResultType", "Config", "Data"}},
        {FieldsOf(QuitLevelMsg(level::LevelType::Big, line)), {"Type", "Data"}},
        {FieldsOf(ReviveUsedMsg("time_out_popup")), {"ReviveType"}},
        {FieldsOf(MagnifierUsedMsg(4, BoosterCost::Ads)), {"ItemId", "BoosterCost"}},
        {FieldsOf(BoneUsedMsg(4, BoosterCost::Ads)), {"ItemId", "BoosterCost"}},
        {FieldsOf(WhistleUsedMsg(4, BoosterCost::Ads)), {"BoosterCost", "ItemId"}},
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The index in the trace tells which row failed, since one EXPECT_EQ serves the whole
        // table.
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].fields, rows[i].expected);
    }

    // The constructors take the item id first, the whistle's too.
    const WhistleUsedMsg whistle(7, BoosterCost::Regular);
    EXPECT_EQ(whistle.ItemId(), 7);
    EXPECT_EQ(whistle.BoosterCost(), BoosterCost::Regular);
    const BoneUsedMsg bone(8, BoosterCost::Unlimited);
    EXPECT_EQ(bone.ItemId(), 8);
    EXPECT_EQ(bone.BoosterCost(), BoosterCost::Unlimited);
    const EndLevelMsg end(LevelResultType::TimeOut, config, line);
    EXPECT_EQ(end.ResultType(), LevelResultType::TimeOut);
    EXPECT_EQ(end.Config(), config);
    EXPECT_EQ(end.Data(), line);
    EXPECT_EQ(QuitLevelMsg(level::LevelType::Big, line).Type(), level::LevelType::Big);

    EXPECT_EQ(MagnifierUsedMsg::BoosterId, BoosterId::Magnifier);
    EXPECT_EQ(BoneUsedMsg::BoosterId, BoosterId::Bone);
    EXPECT_EQ(WhistleUsedMsg::BoosterId, BoosterId::Whistle);
    // The numbers themselves are pinned, so reordering the enumerators or inserting one before
    // TimeOut fails here.
    EXPECT_EQ(static_cast<int>(LevelResultType::Complete), 0);
    EXPECT_EQ(static_cast<int>(LevelResultType::HealthLeft), 1);
    EXPECT_EQ(static_cast<int>(LevelResultType::TimeOut), 2);
}

}  // namespace
}  // namespace meta
