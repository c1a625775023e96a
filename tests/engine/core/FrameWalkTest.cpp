// The per-frame walks list only the components whose class overrides Update or LateUpdate, and
// only while they are effectively enabled; these tests hold the walks to the order components were
// first enabled through everything that takes a component out and brings it back. Components share
// slabs of memory: one made where a destroyed one lay is a new component in every respect.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"

namespace engine {
namespace {

std::vector<std::string> calls;

class Ticker : public Behaviour {
public:
    explicit Ticker(std::string label) : label_(std::move(label)) {}
    std::function<void()> onUpdate;

protected:
    void Update() override {
        calls.push_back(label_);
        if (onUpdate) {
            onUpdate();
        }
    }

private:
    std::string label_;
};

// Inherits its override; the walk must still find it.
class InheritedTicker : public Ticker {
public:
    using Ticker::Ticker;
};

class LateOnly final : public Behaviour {
protected:
    void LateUpdate() override { calls.push_back("late"); }
};

class Quiet : public Behaviour {};

// Only classes that override a hook are walked for it; a class the probe cannot see into is walked
// for both.
static_assert(detail::HookUseOf<Quiet>() == 0);
static_assert(detail::HookUseOf<Ticker>() == detail::UsesUpdate);
static_assert(detail::HookUseOf<InheritedTicker>() == detail::UsesUpdate);
static_assert(detail::HookUseOf<LateOnly>() == detail::UsesBoth);

std::string Frame(Player& player) {
    calls.clear();
    player.StepFrame();
    std::string text;
    for (const std::string& c : calls) {
        text += c + " ";
    }
    return text;
}

TEST(FrameWalk, ComponentsKeepTheirFirstEnabledOrderThroughDisableInactivationAndReturn) {
    Player player;
    std::vector<Ticker*> t;
    std::vector<GameObject*> objects;
    for (char c = 'a'; c <= 'e'; ++c) {
        GameObject& o = GameObject::Create(std::string(1, c));
        objects.push_back(&o);
        o.AddComponent<Quiet>();
        t.push_back(c == 'c' ? &o.AddComponent<InheritedTicker>(std::string(1, c))
                             : &o.AddComponent<Ticker>(std::string(1, c)));
    }
    objects[0]->AddComponent<LateOnly>();
    EXPECT_EQ(Frame(player), "a b c d e late ");
    t[1]->SetEnabled(false);
    objects[3]->SetActive(false);
    EXPECT_EQ(Frame(player), "a c e late ");
    EXPECT_EQ(Frame(player), "a c e late ");
    objects[3]->SetActive(true);
    t[1]->SetEnabled(true);
    EXPECT_EQ(Frame(player), "a b c d e late ");
    // Gone and back within one frame, between walks.
    t[4]->SetEnabled(false);
    t[4]->SetEnabled(true);
    EXPECT_EQ(Frame(player), "a b c d e late ");
}

TEST(FrameWalk, ChangesDuringTheWalkFollowTheOrderOfTheWalk) {
    Player player;
    std::vector<Ticker*> t;
    for (char c = 'a'; c <= 'f'; ++c) {
        t.push_back(&GameObject::Create(std::string(1, c)).AddComponent<Ticker>(std::string(1, c)));
    }
    EXPECT_EQ(Frame(player), "a b c d e f ");
    t[1]->SetEnabled(false);
    t[4]->SetEnabled(false);
    EXPECT_EQ(Frame(player), "a c d f ");
    // c brings back b (behind it: next frame) and e (ahead: this frame), destroys d at once and
    // adds a new ticker, which starts next frame.
    Ticker* added = nullptr;
    t[2]->onUpdate = [&] {
        t[2]->onUpdate = nullptr;
        t[1]->SetEnabled(true);
        t[4]->SetEnabled(true);
        Object::DestroyImmediate(t[3]->GetGameObject());
        added = &GameObject::Create("g").AddComponent<Ticker>("g");
    };
    EXPECT_EQ(Frame(player), "a c e f ");
    EXPECT_EQ(Frame(player), "a b c e f g ");
    // A component destroyed by an earlier one in the same walk is not called; one that disables
    // itself is called no more.
    t[0]->onUpdate = [&] {
        t[0]->onUpdate = nullptr;
        Object::DestroyImmediate(added->GetGameObject());
        t[5]->SetEnabled(false);
    };
    EXPECT_EQ(Frame(player), "a b c e ");
    EXPECT_EQ(Frame(player), "a b c e ");
}

class alignas(64) WideTicker : public Ticker {
public:
    using Ticker::Ticker;
    float lanes[16] = {};
};

TEST(FrameWalk, AComponentInTheMemoryOfADestroyedOneIsANewComponent) {
    Player player;
    GameObject& holder = GameObject::Create("holder");
    auto& wide = holder.AddComponent<WideTicker>("w");
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(&wide) % 64, 0u);
    holder.AddComponent<Ticker>("a");
    Ticker* gone = &holder.AddComponent<Ticker>("b");
    Ref<Ticker> goneRef(gone);
    EXPECT_EQ(Frame(player), "w a b ");
    Object::DestroyImmediate(*gone);
    // Made in the freed place or not, the newcomer is unknown to the old handle and walks last.
    Ticker& fresh = GameObject::Create("other").AddComponent<Ticker>("c");
    EXPECT_FALSE(goneRef);
    EXPECT_EQ(Ref<Ticker>(fresh).Get(), &fresh);
    EXPECT_EQ(Frame(player), "w a c ");
}

}  // namespace
}  // namespace engine
