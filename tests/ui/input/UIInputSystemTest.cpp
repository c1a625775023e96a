// The input gate: the counted disable of the event system, the choice of the event system, and
// the whitelist module that lets through only taps on the allowed object or inside it, and the
// rest of a press it let through.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/ui/UiTestSupport.h"
#include "ui/input/UIInputSystem.h"
#include "ui/input/VornInputModule.h"

namespace ui {
namespace {

using engine::Vector2;

class InputGateTest : public engine::UiTest {
protected:
    UIInputSystem gate_;
};

TEST_F(InputGateTest, RequestsAreCountedAndEveryEnableThatEndsAtZeroSwitchesInputOn) {
    // An enable without an open request switches a disabled event system on.
    system_->SetEnabled(false);
    gate_.EnableInput();
    EXPECT_TRUE(system_->Enabled());

    struct Row {
        bool disable;
        int count;
        bool enabled;
    };
    const std::vector<Row> rows = {
        {true, 1, false}, {true, 2, false}, {false, 1, false}, {false, 0, true}, {false, 0, true},
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        if (rows[i].disable) {
            gate_.DisableInput();
        } else {
            gate_.EnableInput();
        }
        EXPECT_EQ(gate_.DisableInputRequestCount(), rows[i].count);
        EXPECT_EQ(system_->Enabled(), rows[i].enabled);
    }

    // Switched on by hand while a request is open, a further request does not switch it off.
    gate_.DisableInput();
    system_->SetEnabled(true);
    gate_.DisableInput();
    EXPECT_TRUE(system_->Enabled());
}

TEST_F(InputGateTest, TheGateFindsTheCurrentEventSystemThenAnyAndFailsWithoutOne) {
    gate_.DisableInput();
    EXPECT_FALSE(system_->Enabled());
    gate_.EnableInput();

    // The cached one is gone: an inactive one in the scene is found.
    engine::Object::DestroyImmediate(system_->GetGameObject());
    engine::GameObject& spare = engine::GameObject::Create("Spare");
    spare.SetActive(false);
    auto& other = spare.AddComponent<engine::EventSystem>();
    gate_.DisableInput();
    EXPECT_FALSE(other.Enabled());

    engine::Object::DestroyImmediate(spare);
    UIInputSystem fresh;
    EXPECT_THROW(fresh.DisableInput(), engine::InvalidOperationException);
    // Nothing is blocked without an event system (a scene shutting down): lifting a block is no error.
    EXPECT_NO_THROW(fresh.UnblockAllClicks());
}

class WhitelistTest : public InputGateTest {
protected:
    void SetUp() override {
        InputGateTest::SetUp();
        allowed_ = &MakeButton("allowed", canvas_->GetGameObject(), {0, 0}, {300, 150});
        MakeImage("label", allowed_->GetGameObject(), {60, 0}, {100, 50});  // a raycast target of its own
        MakeButton("other", canvas_->GetGameObject(), {0, 500}, {300, 150});
        log_ = &allowed_->GetGameObject().AddComponent<engine::PointerLog>();
    }
    static Vector2 Label() { return Centre() + Vector2{60, 0}; }
    static Vector2 Other() { return Centre() + Vector2{0, 500}; }
    static Vector2 Empty() { return Centre() + Vector2{0, -800}; }

    engine::Button* allowed_ = nullptr;
    engine::PointerLog* log_ = nullptr;
};

TEST_F(WhitelistTest, OnlyTheAllowedObjectAndWhatIsInsideItTakeTaps) {
    EXPECT_EQ(gate_.TheOnlyClickableObject(), nullptr);
    gate_.UnblockAllClicks();  // before any block: nothing to undo
    EXPECT_EQ(system_->GetComponents<VornInputModule>().size(), 0u);

    gate_.BlockAllClicksExcept(&allowed_->GetGameObject());
    EXPECT_EQ(gate_.TheOnlyClickableObject(), &allowed_->GetGameObject());
    // The standard module was replaced at once.
    EXPECT_EQ(system_->GetComponents<engine::BaseInputModule>().size(), 1u);
    EXPECT_NE(system_->GetComponent<VornInputModule>(), nullptr);

    Tap(Other());
    Tap(Empty());
    EXPECT_TRUE(clicks_.empty());
    Tap(Label());
    Tap(Centre());
    EXPECT_EQ(clicks_, (std::vector<std::string>{"allowed", "allowed"}));

    // Unblocking keeps the module and lets everything through.
    gate_.UnblockAllClicks();
    EXPECT_EQ(gate_.TheOnlyClickableObject(), nullptr);
    Tap(Other());
    EXPECT_EQ(clicks_.back(), "other");
    EXPECT_NE(system_->GetComponent<VornInputModule>(), nullptr);
}

TEST_F(WhitelistTest, ThePressLetThroughGetsItsReleaseAnywhere) {
    gate_.BlockAllClicksExcept(&allowed_->GetGameObject());
    In().Press(Centre());
    Step();
    In().MoveMouse(Other());
    Step();
    In().Release(Empty());
    Step();
    EXPECT_EQ(log_->events, (std::vector<std::string>{"down", "up"}));

    // And a press that was blocked gives nothing, not even when its release lands on the object.
    log_->events.clear();
    In().Press(Other());
    Step();
    In().Release(Centre());
    Step();
    EXPECT_TRUE(log_->events.empty());
    EXPECT_TRUE(clicks_.empty());
}

TEST_F(WhitelistTest, NoTargetOrADestroyedOneLetsEverythingPassAndADisabledSystemNothing) {
    gate_.BlockAllClicksExcept(nullptr);
    EXPECT_NE(system_->GetComponent<VornInputModule>(), nullptr);
    Tap(Other());
    EXPECT_EQ(clicks_, (std::vector<std::string>{"other"}));

    engine::GameObject& temporary = engine::GameObject::Create("temporary", &canvas_->GetGameObject());
    gate_.BlockAllClicksExcept(&temporary);
    Tap(Other());
    EXPECT_EQ(clicks_.size(), 1u);
    engine::Object::DestroyImmediate(temporary);
    Tap(Other());
    EXPECT_EQ(clicks_.size(), 2u);

    gate_.BlockAllClicksExcept(&allowed_->GetGameObject());
    gate_.DisableInput();
    Tap(Centre());
    EXPECT_EQ(clicks_.size(), 2u);
    gate_.EnableInput();
    Tap(Centre());
    EXPECT_EQ(clicks_.back(), "allowed");
}

}  // namespace
}  // namespace ui
