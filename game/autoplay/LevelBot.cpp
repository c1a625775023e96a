/*
 * Works as a state machine that turns one loaded level into queued touch, wheel and press input,
 * one step per frame. For a pet, the phases run from choosing it, through dragging, zooming and
 * settling, to a press, a release one frame later and a check; a background miss has its own
 * press, release and check. `BeforeFrame` queues the input and `AfterFrame` judges the finds the
 * click subscription collected in `clicked_`, so the owner must call both around each frame, in
 * that order. `finished_` ends everything, and an empty failure text then means that no unfound
 * pet was left.
 */
#include "game/autoplay/LevelBot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "engine/assets/AssetTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Screen.h"
#include "engine/world/Camera.h"
#include "engine/world/CircleCollider2D.h"
#include "engine/world/SpriteRenderer.h"

namespace game {
namespace {

// How far the finger moves per frame while dragging, in screen pixels.
constexpr float kDragStep = 40.0f;
// A drag ends with the finger held still for this many frames, so the camera keeps no speed.
constexpr int kHoldFrames = 3;
// Frames the camera gets to come to rest before a tap.
constexpr int kRestFrames = 2;
// Frames of a drag without the pet moving on the screen before the bot zooms in instead.
constexpr int kStallFrames = 8;
// Pixels at this alpha or above count as drawn, so 128 is a pet's pixel and 127 is background.
constexpr int kOpaqueAlpha = 128;
constexpr int kMissGridColumns = 12;
constexpr int kMissGridRows = 24;
// How far outside every tap circle (in radii) a background tap lands.
constexpr float kMissClearance = 1.3f;

engine::Vector2 ScreenOf(const engine::Camera& camera, engine::Vector3 world) {
    const engine::Vector3 p = camera.WorldToScreenPoint(world);
    return {p.x, p.y};
}

// The orthographic size is half the view's height in world units. With a screen 1920 px high and a
// size of 10, one unit is 1920 / 20 = 96 px, so a circle of radius 0.25 shows as 24 px.
float PixelsPerUnit(const engine::Camera& camera) {
    return static_cast<float>(engine::Screen::Height()) / (2.0f * camera.OrthographicSize());
}

bool Inside(const LevelBot::UsableArea& area, engine::Vector2 p, float margin) {
    return p.x >= area.left + margin && p.x <= area.right - margin && p.y >= area.bottom + margin &&
           p.y <= area.top - margin;
}

}  // namespace

// The handler captures `this`, so the bot must stay at one address while subscribed; the deleted
// copy operations see to that. It only stores the messages, and they are judged later in
// `AfterFrame`.
LevelBot::LevelBot(std::shared_ptr<level::ILevelModel> model,
                   const std::shared_ptr<engine::ISubscriber<level::ItemClickedMsg>>& clicks, UsableArea area,
                   bool freeMiss)
    : model_(std::move(model)), area_(area), missPending_(freeMiss) {
    subscription_ =
        clicks->Subscribe([this](const level::ItemClickedMsg& message) { clicked_.push_back(message); });
}

// Ends the subscription before the members go, since a late message would otherwise write to a
// destroyed `clicked_`.
LevelBot::~LevelBot() {
    subscription_.Dispose();
}

engine::Vector3 LevelBot::TapPointOf(const level::HiddenItemView& view) {
    const engine::GameObject& object = view.GetGameObject();
    const auto* collider = object.GetComponent<engine::CircleCollider2D>();
    const engine::Vector2 centre2 = collider != nullptr ? collider->WorldCenter()
                                                        : engine::Vector2{object.GetTransform().Position().x,
                                                                          object.GetTransform().Position().y};
    const engine::Vector3 centre{centre2.x, centre2.y, 0.0f};
    const auto* renderer = object.GetComponent<engine::SpriteRenderer>();
    const auto sprite = renderer != nullptr ? renderer->GetSprite() : nullptr;
    // Without pixels to read there is nothing to search, so the middle of the circle has to do.
    if (sprite == nullptr || sprite->texture == nullptr || sprite->texture->rgba.empty()) {
        return centre;
    }
    // The sprite is placed unrotated at scale 1 with its pivot on the object's position.
    const engine::Texture2D& texture = *sprite->texture;
    const engine::Vector3 origin = object.GetTransform().Position();
    const float ppu = sprite->pixelsPerUnit;
    const int w = static_cast<int>(sprite->rect.width), h = static_cast<int>(sprite->rect.height);
    const int x0 = static_cast<int>(sprite->rect.x), y0 = static_cast<int>(sprite->rect.y);
    // Maps the middle of a sprite pixel to the world; rows count downwards from the top, hence the
    // reversed sign for y. For a 100 by 100 sprite with a central pivot and 100 pixels per unit,
    // pixel (0, 0) lies at (0.5 - 50) / 100 = -0.495 in x and (50 - 0.5) / 100 = +0.495 in y from
    // the origin.
    auto world = [&](int x, int y) {
        return engine::Vector3{
            origin.x + (static_cast<float>(x) + 0.5f - sprite->pivot.x * static_cast<float>(w)) / ppu,
            origin.y + (sprite->pivot.y * static_cast<float>(h) - static_cast<float>(y) - 0.5f) / ppu, 0.0f};
    };
    float best = std::numeric_limits<float>::max();
    engine::Vector3 chosen = centre;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Four bytes per pixel, alpha last, with the sprite's corner added because it may be a
            // part of a larger texture. In a texture 64 px wide, texture pixel (2, 1) has its
            // alpha at (64 + 2) * 4 + 3 = 267.
            const std::size_t i =
                (static_cast<std::size_t>(y0 + y) * static_cast<std::size_t>(texture.width) +
                 static_cast<std::size_t>(x0 + x)) *
                    4 +
                3;
            // The bounds test comes first, so a sprite rectangle that reaches past the pixel data
            // is skipped there instead of read.
            if (i >= texture.rgba.size() || texture.rgba[i] < kOpaqueAlpha) {
                continue;
            }
            const engine::Vector3 p = world(x, y);
            const float d = (p.x - centre.x) * (p.x - centre.x) + (p.y - centre.y) * (p.y - centre.y);
            // Squared distances are enough to compare. On a tie the earlier pixel stays, and a
            // sprite with no drawn pixel leaves `chosen` at the circle's middle.
            if (d < best) {
                best = d;
                chosen = p;
            }
        }
    }
    return chosen;
}

// Looks the view up by id on each call instead of keeping a pointer across frames, so a view that
// has gone gives null and not a dangling pointer.
level::HiddenItemView* LevelBot::Target() const {
    for (auto* view : engine::SceneManager::FindObjectsOfType<level::HiddenItemView>()) {
        if (view->Model() != nullptr && view->Model()->Id() == target_) {
            return view;
        }
    }
    return nullptr;
}

// Setting `finished_` makes both frame methods return at once from here on, so the first failure
// is the one kept.
void LevelBot::Fail(const std::string& what) {
    failure_ = fmt::format("{} (frame {})", what, engine::Time::FrameCount());
    finished_ = true;
}

// Gives the world point, not the screen point; callers project it back with the same camera. Empty
// when there is no main camera or when every grid point lies too near a pet.
std::optional<engine::Vector3> LevelBot::BackgroundPoint() const {
    const engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr) {
        return std::nullopt;
    }
    const auto views = engine::SceneManager::FindObjectsOfType<level::HiddenItemView>(true);
    // A grid over the usable area, the first point clear of every pet's tap circle by a margin.
    for (int gy = 1; gy < kMissGridRows; ++gy) {
        for (int gx = 1; gx < kMissGridColumns; ++gx) {
            // Both indices start at 1 and stop before the count, which keeps the points off the
            // area's edges: 11 by 23 points, from the bottom left. In an area from 0 to 1200 px
            // across, the first column is at 100 px and the last at 1100 px.
            const engine::Vector3 screen{
                area_.left + (area_.right - area_.left) * static_cast<float>(gx) / kMissGridColumns,
                area_.bottom + (area_.top - area_.bottom) * static_cast<float>(gy) / kMissGridRows, 0.0f};
            const engine::Vector3 world = camera->ScreenToWorldPoint(screen);
            bool clear = true;
            // Found pets are not left out, so their circles block a point too.
            for (const auto* view : views) {
                const auto* collider = view->GetGameObject().GetComponent<engine::CircleCollider2D>();
                if (collider == nullptr) {
                    continue;
                }
                const engine::Vector2 c = collider->WorldCenter();
                // A circle of radius 1 keeps points away up to 1.3 units from its middle.
                const float reach = collider->WorldRadius() * kMissClearance;
                if ((world.x - c.x) * (world.x - c.x) + (world.y - c.y) * (world.y - c.y) < reach * reach) {
                    clear = false;
                    break;
                }
            }
            if (clear) {
                return engine::Vector3{world.x, world.y, 0.0f};
            }
        }
    }
    return std::nullopt;
}

// Runs the current phase and queues at most one input event. Must be called before the frame
// samples `input`, with `AfterFrame` following in the same frame.
void LevelBot::BeforeFrame(engine::InjectedInput& input) {
    if (finished_) {
        return;
    }
    const engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr) {
        Fail("no camera in the level");
        return;
    }
    ++framesSinceMiss_;
    switch (phase_) {
        case Phase::Choose: {
            // In this phase each counted tap has already passed its check, so `taps` equals the
            // pets found. The default of -1 switches losing off, and 0 would miss from the start.
            if (loseAfter_ >= 0 && counts_.taps >= loseAfter_) {
                // Waits in this phase without queuing anything. The counter starts at the full
                // interval, so the first costly miss need not wait.
                if (framesSinceMiss_ < FramesPerCostlyMiss) {
                    return;
                }
                auto point = BackgroundPoint();
                if (!point) {
                    Fail("no background point to miss on");
                    return;
                }
                // The nested call below counts this frame once more, so the counter leaves it at 1
                // and the next costly miss is pressed 199 frames later.
                framesSinceMiss_ = 0;
                tapScreen_ = ScreenOf(*camera, *point);
                phase_ = Phase::MissPress;
                // Presses in this same frame. The nesting goes one level deep, because the miss
                // press returns at once.
                BeforeFrame(input);
                return;
            }
            // The free miss waits for the first found pet. It is marked as spent before the
            // search, so a level without a clear background point just goes on to the next pet,
            // while a costly miss fails there.
            if (missPending_ && counts_.taps > 0) {
                missPending_ = false;
                if (auto point = BackgroundPoint()) {
                    tapScreen_ = ScreenOf(*camera, *point);
                    phase_ = Phase::MissPress;
                    BeforeFrame(input);
                    return;
                }
            }
            // Distance is measured in the world from where the camera now is, so each choice
            // starts from where the last pet left the view.
            const engine::Vector3 middle = camera->GetTransform().Position();
            float best = std::numeric_limits<float>::max();
            target_ = -1;
            for (auto* view : engine::SceneManager::FindObjectsOfType<level::HiddenItemView>()) {
                if (view->Model() == nullptr || view->IsFound()) {
                    continue;
                }
                const engine::Vector3 p = view->GetGameObject().GetTransform().Position();
                const float d = (p.x - middle.x) * (p.x - middle.x) + (p.y - middle.y) * (p.y - middle.y);
                if (d < best) {
                    best = d;
                    target_ = view->Model()->Id();
                }
            }
            // Ids must not be negative, since a negative target stands for none. Nothing left to
            // find is the normal end, so no failure is set.
            if (target_ < 0) {
                finished_ = true;
                return;
            }
            // Reset only when a pet is chosen: coming back from the press phase continues the same
            // count, so a pet that keeps slipping out of view still runs into the limit.
            framesOnTarget_ = 0;
            phase_ = Phase::Adjust;
            [[fallthrough]];
        }
        case Phase::Adjust: {
            level::HiddenItemView* view = Target();
            if (view == nullptr) {
                Fail(fmt::format("pet {} has no view", target_));
                return;
            }
            if (++framesOnTarget_ > FramesPerPet) {
                Fail(fmt::format("pet {} could not be brought into view", target_));
                return;
            }
            const auto* collider = view->GetGameObject().GetComponent<engine::CircleCollider2D>();
            const float radius =
                (collider != nullptr ? collider->WorldRadius() : 0.0f) * PixelsPerUnit(*camera);
            const engine::Vector2 screen = ScreenOf(*camera, TapPointOf(*view));
            const engine::Vector2 middle{(area_.left + area_.right) / 2.0f,
                                         (area_.bottom + area_.top) / 2.0f};
            const engine::Vector2 toMiddle{middle.x - screen.x, middle.y - screen.y};
            const float away = std::sqrt(toMiddle.x * toMiddle.x + toMiddle.y * toMiddle.y);
            // The 8 px margin is stricter than the 0 used at the press, so a small drift after
            // settling does not send the pet back to be adjusted.
            const bool inView = Inside(area_, screen, 8.0f);
            const bool bigEnough = radius >= MinCirclePixels;
            // Far from the middle with zooming still to do, or out of view: drag it closer first.
            const bool drag = !inView || (!bigEnough && away > (area_.top - area_.bottom) / 6.0f);
            // A drag the camera's bounds stop: zoom in a step instead, which moves the pet away from
            // the level's edge on the screen.
            const float moved = std::abs(screen.x - lastScreen_.x) + std::abs(screen.y - lastScreen_.y);
            lastScreen_ = screen;
            // Counts frames in a row in which the finger is down and the pet moved less than half
            // a pixel; any real movement resets it. The zoom below comes on the ninth such frame,
            // with the finger still down.
            stalled_ = dragging_ && moved < 0.5f ? stalled_ + 1 : 0;
            if (drag && stalled_ > kStallFrames) {
                stalled_ = 0;
                input.Wheel(1.0f);
                return;
            }
            if (drag) {
                // The finger goes down at the area's middle and does not move in that frame; the
                // moves start with the next one.
                if (!dragging_) {
                    dragging_ = true;
                    finger_ = middle;
                    input.TouchBegin(0, finger_);
                    return;
                }
                // Moves the finger the way the pet has to go, by at most 40 px and never past the
                // middle: 100 px away gives a step of 40, 15 px away a step of 15.
                const float step = std::min(kDragStep, away);
                finger_ = {finger_.x + toMiddle.x / away * step, finger_.y + toMiddle.y / away * step};
                input.TouchMove(0, finger_);
                return;
            }
            // The finger stays down on purpose here; the settle phase holds it still and then
            // lifts it.
            if (dragging_) {
                phase_ = Phase::Settle;
                settle_ = kHoldFrames;
                return;
            }
            if (!bigEnough) {
                input.Wheel(1.0f);
                return;
            }
            settle_ = kRestFrames;
            phase_ = Phase::Settle;
            return;
        }
        case Phase::Settle:
            // Counts down before testing, so a value of 3 lets the third call through.
            if (--settle_ > 0) {
                return;
            }
            // After a drag this phase runs twice: first to the lift, then through a fresh rest, so
            // the press never comes in the frame of the lift.
            if (dragging_) {
                dragging_ = false;
                input.TouchEnd(0, finger_);
                settle_ = kRestFrames;
                return;
            }
            phase_ = Phase::Press;
            [[fallthrough]];
        case Phase::Press: {
            level::HiddenItemView* view = Target();
            if (view == nullptr) {
                Fail(fmt::format("pet {} has no view", target_));
                return;
            }
            // Projected anew, because the camera may have moved since the pet was last measured.
            const engine::Vector2 screen = ScreenOf(*camera, TapPointOf(*view));
            if (!Inside(area_, screen, 0.0f)) {
                phase_ = Phase::Adjust;  // the camera moved on after all
                return;
            }
            // Kept for the release, so that both happen at the same pixel and the tap cannot turn
            // into a swipe.
            tapScreen_ = screen;
            input.Press(tapScreen_);
            phase_ = Phase::Release;
            return;
        }
        case Phase::Release:
            // Drops earlier finds, so the check sees only what follows this release.
            clicked_.clear();
            input.Release(tapScreen_);
            ++counts_.taps;
            phase_ = Phase::Check;
            return;
        case Phase::MissPress:
            input.Press(tapScreen_);
            phase_ = Phase::MissRelease;
            return;
        case Phase::MissRelease:
            clicked_.clear();
            input.Release(tapScreen_);
            ++counts_.misses;
            phase_ = Phase::MissCheck;
            return;
        // Left only through `AfterFrame`, which runs in the frame of the release.
        case Phase::Check:
        case Phase::MissCheck:
            return;
    }
}

// Judges a release in its own frame: a pet's tap needs exactly one find, a background tap none.
// Success leads back to choosing.
void LevelBot::AfterFrame() {
    if (finished_) {
        return;
    }
    if (phase_ == Phase::Check) {
        if (clicked_.empty()) {
            Fail(fmt::format("the tap on pet {} found no pet", target_));
        } else if (clicked_.size() > 1 || clicked_[0].ItemId() != target_) {
            Fail(fmt::format("the tap on pet {} found pet {}", target_, clicked_[0].ItemId()));
        } else if (clicked_[0].Source() != level::ItemClickedMsg::Actor::User ||
                   clicked_[0].UserSwipe() != level::ItemClickedMsg::Swipe::NoSwipe) {
            Fail(fmt::format("the tap on pet {} was not taken as a plain tap", target_));
        } else {
            phase_ = Phase::Choose;
        }
    } else if (phase_ == Phase::MissCheck) {
        if (!clicked_.empty()) {
            Fail(fmt::format("the background tap found pet {}", clicked_[0].ItemId()));
        } else {
            phase_ = Phase::Choose;
        }
    }
    // Finds from frames without a release are dropped here and never reach a later check.
    clicked_.clear();
}

}  // namespace game
