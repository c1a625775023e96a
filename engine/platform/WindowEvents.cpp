/*
 * Translates SDL events into engine input and application notifications. Handle queues pointer,
 * touch, wheel, key and text events in arrival order, and Poll later moves the queue to the
 * reader. Quit, pause and focus changes skip the queue and reach Application at once. Positions
 * are converted when an event is handled, with the sizes last given to SetSizes, so the owner has
 * to call that again whenever Handle returns true.
 */
#include "engine/platform/WindowEvents.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Application.h"
#include "engine/text/TextLayout.h"

namespace engine {

namespace {

// Keys without a mapping become None, which Handle drops. Both Enter keys give Return, so readers
// cannot tell them apart.
KeyCode MapKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_F12:
            return KeyCode::F12;
        default:
            return KeyCode::None;
    }
}

// SDL numbers the middle button before the right one, while the engine uses 0 left, 1 right and 2
// middle. Any other button gives -1 and is ignored by Handle.
int MapButton(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

// Raises only on a change, because several window events can report the same state, such as
// minimised followed by hidden.
void SetPaused(bool paused) {
    if (Application::IsPaused() != paused) {
        Application::RaisePause(paused);
    }
}

// Like SetPaused, passes on changes only, so a repeated focus event does not notify twice.
void SetFocused(bool focused) {
    if (Application::IsFocused() != focused) {
        Application::RaiseFocus(focused);
    }
}

}  // namespace

void WindowEvents::SetSizes(Vector2Int windowPoints, Vector2Int drawablePixels) {
    // At least 1 on each side, since ToScreen divides by the window size and a window may report
    // 0.
    window_ = {std::max(1, windowPoints.x), std::max(1, windowPoints.y)};
    drawable_ = {std::max(1, drawablePixels.x), std::max(1, drawablePixels.y)};
}

// Scales points to pixels and flips y, as SDL counts from the top. With a 540 x 1200 window on a
// 1080 x 2400 drawable, (100, 200) becomes (200, 2000).
Vector2 WindowEvents::ToScreen(float x, float y) const {
    float sx = static_cast<float>(drawable_.x) / static_cast<float>(window_.x);
    float sy = static_cast<float>(drawable_.y) / static_cast<float>(window_.y);
    return {x * sx, static_cast<float>(drawable_.y) - y * sy};
}

Vector2 WindowEvents::FingerToScreen(float x, float y) const {
    // SDL gives finger positions as fractions of the window, so the size in points plays no part:
    // (0.25, 0.25) on a 1080 x 2400 drawable becomes (270, 1800).
    return {x * static_cast<float>(drawable_.x), (1.0f - y) * static_cast<float>(drawable_.y)};
}

// Returns the small id for an SDL finger and assigns one if the finger is new. With release set
// the entry is erased after the id is read, so the closing event still carries it and the next new
// finger may reuse it. If fingers 0 and 1 are down and 0 lifts, the next touch gets 0 again.
int WindowEvents::FingerId(std::int64_t sdlFinger, bool release) {
    auto it = fingers_.find(sdlFinger);
    int id = 0;
    if (it != fingers_.end()) {
        id = it->second;
    } else {
        // The lowest id no finger holds, as on a phone.
        std::vector<bool> used(fingers_.size() + 1, false);
        for (const auto& [finger, taken] : fingers_) {
            // A remaining id can lie beyond the array: with only id 2 still held, used has two
            // entries. Such an id cannot block a lower one, so it is skipped.
            if (taken >= 0 && static_cast<std::size_t>(taken) < used.size()) {
                used[static_cast<std::size_t>(taken)] = true;
            }
        }
        // Ends inside the array: n fingers mark at most n of its n + 1 entries, so one is free.
        while (used[static_cast<std::size_t>(id)]) {
            ++id;
        }
        fingers_[sdlFinger] = id;
    }
    if (release) {
        fingers_.erase(sdlFinger);
    }
    return id;
}

bool WindowEvents::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            Application::Quit();
            return false;
        case SDL_APP_WILLENTERBACKGROUND:
            SetPaused(true);
            return false;
        case SDL_APP_DIDENTERFOREGROUND:
            SetPaused(false);
            return false;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    Application::Quit();
                    return false;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    SetFocused(true);
                    return false;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    SetFocused(false);
                    return false;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    SetPaused(true);
                    return false;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN:
                    SetPaused(false);
                    // The drawable may have changed while the window was hidden or as it was
                    // maximised, so the caller is told to read the sizes again.
                    return true;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    return true;
                default:
                    return false;
            }
        case SDL_MOUSEMOTION:
            // Touches arrive as finger events; their mouse echo would press twice.
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                queued_.push_back(
                    {InputEvent::Kind::MouseMove,
                     ToScreen(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y))});
            }
            return false;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            int button = MapButton(event.button.button);
            if (event.button.which == SDL_TOUCH_MOUSEID || button < 0) {
                return false;
            }
            Vector2 at = ToScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            // A move goes first so that the pointer is already at the click position when the
            // button event is read, even if no motion event came before it.
            queued_.push_back({InputEvent::Kind::MouseMove, at});
            queued_.push_back(
                {event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::MouseDown : InputEvent::Kind::MouseUp,
                 at, button});
            return false;
        }
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) {
                return false;
            }
            // SDL reports reversed values when the system flips the scroll direction; the sign
            // turns them back, so a flipped 1.5 is queued as -1.5.
            float sign = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            queued_.push_back(
                {InputEvent::Kind::Wheel, {event.wheel.preciseX * sign, event.wheel.preciseY * sign}});
            return false;
        }
        case SDL_FINGERDOWN:
            queued_.push_back({InputEvent::Kind::TouchBegin, FingerToScreen(event.tfinger.x, event.tfinger.y),
                               FingerId(event.tfinger.fingerId, false)});
            return false;
        case SDL_FINGERMOTION:
            // FingerId would give an unknown finger a new id, and the reader would then see a move
            // without a begin. The same check guards the release below.
            if (fingers_.count(event.tfinger.fingerId) != 0) {
                queued_.push_back({InputEvent::Kind::TouchMove,
                                   FingerToScreen(event.tfinger.x, event.tfinger.y),
                                   FingerId(event.tfinger.fingerId, false)});
            }
            return false;
        case SDL_FINGERUP:
            if (fingers_.count(event.tfinger.fingerId) != 0) {
                queued_.push_back({InputEvent::Kind::TouchEnd,
                                   FingerToScreen(event.tfinger.x, event.tfinger.y),
                                   FingerId(event.tfinger.fingerId, true)});
            }
            return false;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            KeyCode key = MapKey(event.key.keysym.sym);
            // Auto-repeat of a held key is left out, so one press gives one KeyDown. Text events
            // are not filtered this way.
            if (key != KeyCode::None && event.key.repeat == 0) {
                queued_.push_back(
                    {event.type == SDL_KEYDOWN ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp,
                     {},
                     static_cast<int>(key)});
            }
            return false;
        }
        case SDL_TEXTINPUT: {
            // The text buffer is fixed-size; stop at its end even without a terminator.
            const char* text = event.text.text;
            std::size_t length = strnlen(text, sizeof(event.text.text));
            // Each decoded character becomes its own event, so input that arrives as one string of
            // three characters queues three.
            for (char32_t c : TextLayout::Decode(std::string_view(text, length))) {
                queued_.push_back({InputEvent::Kind::Text, {}, 0, c});
            }
            return false;
        }
        default:
            return false;
    }
}

void WindowEvents::Poll(std::vector<InputEvent>& out) {
    // Appends after whatever the caller already has in out, then empties the queue so that each
    // event is delivered once.
    out.insert(out.end(), queued_.begin(), queued_.end());
    queued_.clear();
}

}  // namespace engine
