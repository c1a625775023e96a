// Window-system events mapped onto the engine: focus and pause notifications reach components,
// close ends the run with the quit notification delivered, and pointer, touch, wheel, key and
// text events reach the input state in bottom-left pixels of a high-DPI drawable.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstring>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/input/Input.h"
#include "engine/platform/WindowEvents.h"

namespace engine {
namespace {

// Writes into a list owned by the test, which outlives the component's teardown.
class Recorder final : public Behaviour {
public:
    std::vector<std::string>* calls = nullptr;

protected:
    void OnApplicationFocus(bool focus) override { calls->push_back(focus ? "focus" : "blur"); }
    void OnApplicationPause(bool pause) override { calls->push_back(pause ? "pause" : "resume"); }
    void OnApplicationQuit() override { calls->push_back("quit"); }
};

SDL_Event WindowEvent(Uint8 kind) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = kind;
    return e;
}

SDL_Event MouseButton(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    e.button.which = 0;
    return e;
}

SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

class WindowEventsTest : public ::testing::Test {
protected:
    std::vector<std::string> calls;  // before the player, whose teardown still reports the quit
    Player player;
    WindowEvents events;
    void SetUp() override {
        GameObject::Create("Recorder").AddComponent<Recorder>().calls = &calls;
        player.StepFrame();
        // A window of 100 x 200 points on a drawable twice as dense.
        events.SetSizes({100, 200}, {200, 400});
        Input::SetSource(&events);
        Input::EnsureSampling();
    }
    void TearDown() override { Input::SetSource(nullptr); }
};

TEST_F(WindowEventsTest, MapsFocusMinimiseAndRestoreOnceEach) {
    for (Uint8 kind : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED,
                       SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED}) {
        events.Handle(WindowEvent(kind));
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
    EXPECT_TRUE(Application::IsFocused());
    EXPECT_FALSE(Application::IsPaused());
    SDL_Event background{};
    background.type = SDL_APP_WILLENTERBACKGROUND;
    events.Handle(background);
    EXPECT_TRUE(Application::IsPaused());
    EXPECT_TRUE(events.Handle(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED)));
}

TEST_F(WindowEventsTest, CloseEndsTheRunAndComponentsHearTheQuit) {
    events.Handle(WindowEvent(SDL_WINDOWEVENT_CLOSE));
    EXPECT_TRUE(Application::IsQuitRequested());
    RunResult run = player.RunRealTime(10.0, 100);
    EXPECT_EQ(run.frames, 1);  // the current frame finishes, then the run ends
    player.Shutdown();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back(), "quit");
}

TEST_F(WindowEventsTest, PointerEventsArriveInBottomLeftPixels) {
    events.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 50));
    player.StepFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::MousePosition(), (Vector2{20, 300}));
    events.Handle(MouseButton(SDL_MOUSEBUTTONUP, 10, 50));
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = 2.0f;
    wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    events.Handle(wheel);
    player.StepFrame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::MouseScrollDelta().y, 2.0f);

    // A mouse echo of a touch is dropped; the finger itself is a touch.
    SDL_Event echo = MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1);
    echo.button.which = SDL_TOUCH_MOUSEID;
    events.Handle(echo);
    events.Handle(Finger(SDL_FINGERDOWN, 777, 0.25f, 0.25f));
    events.Handle(Finger(SDL_FINGERDOWN, 555, 0.5f, 0.5f));
    player.StepFrame();
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{50, 300}));
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    events.Handle(Finger(SDL_FINGERUP, 777, 0.25f, 0.25f));
    events.Handle(Finger(SDL_FINGERUP, 999, 0.1f, 0.1f));  // never went down: ignored
    events.Handle(Finger(SDL_FINGERDOWN, 888, 0.1f, 0.1f));
    player.StepFrame();
    bool reusedLowestId = false;
    for (const Touch& t : Input::Touches()) {
        reusedLowestId |= t.fingerId == 0 && t.phase == TouchPhase::Began;
    }
    EXPECT_TRUE(reusedLowestId);
}

TEST_F(WindowEventsTest, KeysAndTextReachTheInputState) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    events.Handle(key);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::memset(text.text.text, 'x', sizeof(text.text.text));  // no terminator: must stop at the end
    text.text.text[0] = '\xC3';
    text.text.text[1] = '\xA9';
    events.Handle(text);
    player.StepFrame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_EQ(Input::InputString().substr(0, 3), "\xC3\xA9x");
    EXPECT_EQ(Input::InputString().size(), sizeof(text.text.text));
}

}  // namespace
}  // namespace engine
