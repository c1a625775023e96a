// Praise labels: when they show (every 4th to 6th find), which (a shuffled pass through the
// queue, hard labels for hard pets when there are any), the label's own animation, and the
// "RewardLabels" object's life with the service.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "tests/level/view/HiddenPetsFixture.h"

namespace level {
namespace {

class RewardLabelsTest : public testing::HiddenPetsTest {
protected:
    // Makes the service directly, without the scope, so a test controls its settings alone. The
    // bounds count finds from one label to the next, both inclusive, and equal bounds give a fixed
    // rhythm: 1 and 1 shows a label on each find.
    std::shared_ptr<RewardLabelsService> Start(int min, int max, std::vector<std::string> ordinary,
                                               std::vector<std::string> hard = {}) {
        auto service = std::make_shared<RewardLabelsService>(LoadLabelSettings(min, max, ordinary, hard));
        service->Start();
        return service;
    }
    // The label switched on by the last call, by name; empty when none is on.
    static std::string ActiveLabel(const RewardLabelsService& service) {
        // Reading also switches off what it finds, in place of the label's own animation, which
        // does not run in tests that take no steps. Without that, a later call could report an old
        // label. If several were on, the last child's name would be returned and all of them
        // switched off.
        std::string name;
        for (engine::GameObject* label : service.Parent()->Children()) {
            if (label->ActiveSelf()) {
                name = label->Name();
                label->SetActive(false);
            }
        }
        return name;
    }
};

TEST_F(RewardLabelsTest, LabelsShowOnTheFourthToSixthFind) {
    auto service = Start(4, 6, {"Label_Great", "Label_Nice"});
    std::set<int> gaps;
    int sinceLast = 0;
    int shown = 0;
    for (int find = 0; find < 300; ++find) {
        // Counts the current find as well, so a gap of 4 means three finds without a label and
        // then one with it.
        ++sinceLast;
        if (service->TryPlayRewardLabelAt({0, 0, 0}, false)) {
            gaps.insert(sinceLast);
            sinceLast = 0;
            ++shown;
            EXPECT_FALSE(ActiveLabel(*service).empty());
        }
    }
    // Equality works both ways: a gap outside the range fails, and so does a bound that is never
    // drawn.
    EXPECT_EQ(gaps, (std::set<int>{4, 5, 6}));
    // Even if each gap were 6, 300 finds would give 50 labels, so 40 leaves some slack.
    EXPECT_GT(shown, 40);
}

TEST_F(RewardLabelsTest, NoLabelRepeatsWithinAPassAndEachPassIsReshuffled) {
    // With a range of 1 to 1 each find shows a label, so three finds in a row are exactly one pass
    // through the three labels.
    auto service = Start(1, 1, {"Label_Great", "Label_Nice", "Label_Wow"});
    std::vector<std::string> order;
    std::set<std::vector<std::string>> passes;
    for (int pass = 0; pass < 8; ++pass) {
        std::vector<std::string> names;
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(service->TryPlayRewardLabelAt({1, 2, 0}, false));
            names.push_back(ActiveLabel(*service));
        }
        std::vector<std::string> sorted = names;
        std::sort(sorted.begin(), sorted.end());
        // The sorted names equal the full list only if each label came once in this pass. The
        // unsorted order goes into the set below.
        EXPECT_EQ(sorted, (std::vector<std::string>{"Label_Great", "Label_Nice", "Label_Wow"})) << pass;
        passes.insert(names);
    }
    // One order in all eight passes would mean no reshuffle. If the six orders are equally likely,
    // chance alone does that once in 6^7 = 279936 runs.
    EXPECT_GT(passes.size(), 1u);
}

TEST_F(RewardLabelsTest, HardPetsTakeHardLabelsOnlyWhenThereAreAny) {
    // With no hard labels a hard pet falls back to the ordinary ones. The second service has both
    // kinds, and there an ordinary pet must still get an ordinary label.
    auto without = Start(1, 1, {"Label_Great"});
    ASSERT_TRUE(without->TryPlayRewardLabelAt({0, 0, 0}, true));
    EXPECT_EQ(ActiveLabel(*without), "Label_Great");
    auto with = Start(1, 1, {"Label_Great"}, {"Label_Eagle"});
    ASSERT_TRUE(with->TryPlayRewardLabelAt({0, 0, 0}, true));
    EXPECT_EQ(ActiveLabel(*with), "Label_Eagle");
    ASSERT_TRUE(with->TryPlayRewardLabelAt({0, 0, 0}, false));
    EXPECT_EQ(ActiveLabel(*with), "Label_Great");
}

TEST_F(RewardLabelsTest, WithoutLabelsNothingShowsAndAReversedRangeIsSwapped) {
    // The range would allow a label on the first find, so it is the empty list that makes the call
    // return false.
    auto empty = Start(1, 1, {});
    EXPECT_FALSE(empty->TryPlayRewardLabelAt({0, 0, 0}, false));
    auto reversed = Start(6, 4, {"Label_Great"});
    EXPECT_TRUE(Logged(engine::LogType::Warning, "swapped"));
    EXPECT_GE(reversed->Countdown(), 4);
    EXPECT_LE(reversed->Countdown(), 6);
}

TEST_F(RewardLabelsTest, LabelPopsAtThePetAndSwitchesItselfOff) {
    auto service = Start(1, 1, {"Label_Great"});
    ASSERT_TRUE(service->TryPlayRewardLabelAt({2, 3, 0}, false));
    // There is one label in the settings, so the first child is the one shown. The same object is
    // used for the second showing below.
    engine::GameObject* label = service->Parent()->Children()[0];
    EXPECT_TRUE(label->ActiveInHierarchy());
    Step(30);
    EXPECT_TRUE(label->ActiveSelf());
    // The label was placed at y = 3, so being above it after 30 steps shows that the animation
    // moves it upwards.
    EXPECT_GT(label->GetTransform().Position().y, 3.0f);
    Step(32);
    EXPECT_FALSE(label->ActiveSelf());
    // Shown again it starts again from the new place.
    ASSERT_TRUE(service->TryPlayRewardLabelAt({-1, 0, 0}, false));
    EXPECT_TRUE(label->ActiveSelf());
    EXPECT_FLOAT_EQ(label->GetTransform().Position().x, -1.0f);
}

TEST_F(RewardLabelsTest, DisposingTheScopeDestroysRewardLabels) {
    BuildScope();
    // A Ref can be asked whether its object still lives, which a plain pointer could not answer
    // after the destruction.
    engine::Ref<engine::GameObject> parent = labels->Parent();
    ASSERT_TRUE(parent.IsAlive());
    EXPECT_EQ(parent->Name(), "RewardLabels");
    EXPECT_EQ(parent->ChildCount(), 3u);
    container->Dispose();
    container.reset();
    // The check waits one step, so the destruction may be put off to the end of the frame.
    Step();
    EXPECT_FALSE(parent.IsAlive());
}

}  // namespace
}  // namespace level
