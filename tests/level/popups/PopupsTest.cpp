// The small popups on a headless player: the text popup's title rule, the countdown's numbers
// and timing in both directions and with equal ends, the random text and the button sound.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "level/popups/CounterPopup.h"
#include "level/popups/RandomTextSetter.h"
#include "level/popups/TextPopup.h"
#include "level/popups/VornButtonSound.h"
#include "tests/level/support/LevelUiFixture.h"

namespace level {
namespace {

class PopupsTest : public leveltest::LevelUiFixture {
protected:
    // Each popup is registered under its name with a factory for its template, so a test can show
    // only the two types listed here.
    void SetUp() override {
        BuildScope(
            {{"TextPopup",
              []() -> engine::GameObject& { return leveltest::PopupTemplate<TextPopup>("TextPopup"); }},
             {"CounterPopup", []() -> engine::GameObject& {
                  return leveltest::PopupTemplate<CounterPopup>("CounterPopup");
              }}});
    }
};

TEST_F(PopupsTest, TextPopupWithoutTitleHidesItAndKeepsTheOldTitleId) {
    auto first = Manager().ShowPopupAsync<TextPopup>(TextPopupData{"title_a", "message_a"});
    Await(first);
    // The reference stays valid through the hide and the second show, because the same popup
    // instance is used again. That reuse is why an old title id can survive.
    TextPopup& popup = *first.GetResult().Get();
    EXPECT_TRUE(popup.ShowTitle().Value());
    EXPECT_EQ(popup.TitleTextId().Value(), "title_a");
    Await(Manager().HidePopupAsync<TextPopup>());
    Await(Manager().ShowPopupAsync<TextPopup>(TextPopupData{"", "video_not_loaded"}));
    // An empty title only turns ShowTitle off and leaves the previous id in place, so TitleTextId
    // means something only while ShowTitle is true.
    EXPECT_FALSE(popup.ShowTitle().Value());
    EXPECT_EQ(popup.TitleTextId().Value(), "title_a");
    EXPECT_EQ(popup.MessageTextId().Value(), "video_not_loaded");
}

struct CountCase {
    const char* name;
    std::int32_t from;
    std::int32_t to;
    // Each change of what shows ("-" for no number, then the popup closed as "closed") with the
    // time it came, on 1/60 s frames from the start.
    std::vector<std::pair<std::string, double>> expected;
};

TEST_F(PopupsTest, CountdownTable) {
    const CountCase cases[] = {
        // 3, 2 and 1 for 0.6 s each, closed 1.8 s after the start.
        {"3 to 1", 3, 1, {{"3", 0.0}, {"2", 0.6}, {"1", 1.2}, {"-", 1.8}, {"closed", 1.8}}},
        {"1 to 3", 1, 3, {{"1", 0.0}, {"2", 0.6}, {"3", 1.2}, {"-", 1.8}, {"closed", 1.8}}},
        // Equal ends: the number once for a whole Duration, then closed.
        {"2 to 2", 2, 2, {{"2", 0.0}, {"-", 1.2}, {"closed", 1.2}}},
    };
    constexpr double kFrame = 1.0 / 60.0;
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto shown = Manager().ShowPopupAsync<CounterPopup>(CounterPopupPayload(c.from, c.to));
        Await(shown);
        CounterPopup& popup = *shown.GetResult().Get();
        // Showing the popup does not start the countdown; no number is active until StartTimer is
        // called.
        EXPECT_FALSE(popup.IsCurrentValueActive().Value());
        auto run = popup.StartTimer();
        std::vector<std::pair<std::string, double>> seen;
        // Records a state only when it differs from the last one. The first check fills an empty
        // list, so back() is valid in the second. On the closing frame both checks can add an
        // entry, which is why "-" and "closed" share a time. A further call after closing would
        // add another "-", so the loop ends once the popup is inactive.
        auto look = [&](double time) {
            std::string now = popup.IsCurrentValueActive().Value() ? popup.CurrentValueString().Value() : "-";
            if (seen.empty() || seen.back().first != now) {
                seen.emplace_back(now, time);
            }
            if (!popup.IsActive() && seen.back().first != "closed") {
                seen.emplace_back("closed", time);
            }
        };
        // The first number has to show as soon as StartTimer returns, before any frame is stepped.
        look(0.0);
        // The limit of 180 frames is 3 s, well past the longest case of 1.8 s, so a popup that
        // never closes fails instead of looping forever.
        for (int frame = 1; frame <= 180 && popup.IsActive(); ++frame) {
            player.StepFrame(kFrame);
            look(frame * kFrame);
        }
        EXPECT_TRUE(run.IsCompleted());
        // Must stop the test on a mismatch, because the loop below indexes both lists with the
        // same i.
        ASSERT_EQ(seen.size(), c.expected.size());
        for (std::size_t i = 0; i < seen.size(); ++i) {
            EXPECT_EQ(seen[i].first, c.expected[i].first);
            // Changes are noticed only at frame ends and frame times add up with rounding, so a
            // difference of one and a half frames, 25 ms, is accepted.
            EXPECT_NEAR(seen[i].second, c.expected[i].second, 1.5 * kFrame) << seen[i].first;
        }
        Await(Manager().HidePopupAsync<CounterPopup>());
    }
}

TEST_F(PopupsTest, CountdownWaitsEndQuietlyWhenThePopupIsDestroyed) {
    auto shown = Manager().ShowPopupAsync<CounterPopup>(CounterPopupPayload(3, 1));
    Await(shown);
    auto run = shown.GetResult()->StartTimer();
    player.StepFrame(0.1);
    // Destroyed 0.1 s into the first number, which would last 0.6 s. The pending wait has to end
    // with the popup: the task completes without a fault and does not stay open.
    engine::Object::Destroy(shown.GetResult()->GetGameObject());
    player.StepFrames(3, 0.1);
    EXPECT_TRUE(run.IsCompleted());
    EXPECT_FALSE(run.IsFaulted());
}

TEST_F(PopupsTest, RandomTextPicksAnEntryOrLeavesTheTextAlone) {
    auto& empty = engine::GameObject::Create("Empty");
    empty.AddComponent<engine::Text>().SetText("authored");
    empty.AddComponent<RandomTextSetter>();
    auto& listed = engine::GameObject::Create("Listed");
    listed.AddComponent<engine::Text>().SetText("authored");
    // The texts are assigned after AddComponent and still take effect, so the setter reads them
    // later; they have to be in place before the next frame is stepped.
    listed.AddComponent<RandomTextSetter>().texts = {"Great!", "Nice!"};
    player.StepFrame();
    EXPECT_EQ(empty.GetComponent<engine::Text>()->GetText(), "authored");
    const std::string picked = listed.GetComponent<engine::Text>()->GetText();
    EXPECT_TRUE(picked == "Great!" || picked == "Nice!") << picked;
}

TEST_F(PopupsTest, ButtonSoundWithoutAnEventOrAudioPlaysNothing) {
    auto& object = engine::GameObject::Create("Button");
    auto& button = object.AddComponent<ui::VornButton>();
    object.AddComponent<VornButtonSound>();
    player.StepFrame();
    EXPECT_NO_THROW(button.OnClick().Invoke());
    auto& other = engine::GameObject::Create("Sounding");
    auto& otherButton = other.AddComponent<ui::VornButton>();
    // This button has an event name but no audio manager, while the first has no event name.
    // Either gap alone must leave the click working.
    other.AddComponent<VornButtonSound>().soundEvent = "button_click";
    player.StepFrame();
    // No audio manager was injected: the click still goes through without an error.
    EXPECT_NO_THROW(otherButton.OnClick().Invoke());
}

}  // namespace
}  // namespace level
