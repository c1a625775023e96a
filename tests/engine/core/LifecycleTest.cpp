#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectBuildScope.h"
#include "engine/core/Player.h"
#include "engine/core/SceneManager.h"

namespace engine {
namespace {

std::vector<std::string> events;

// Records every hook as "<label>.<Hook>".
class Probe : public Behaviour {
public:
    explicit Probe(std::string label) : label_(std::move(label)) {}
    const std::string& Label() const { return label_; }
    CancellationToken token;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override {
        Note(token.IsCancellationRequested() ? "OnDestroy(token cancelled)" : "OnDestroy");
    }
    void OnAfterLoad() override { Note("OnAfterLoad"); }
    void Note(const char* hook) { events.push_back(label_ + "." + hook); }

private:
    std::string label_;
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { events.clear(); }
    Player player;
};

TEST_F(LifecycleTest, AwakeAndEnableAtAddStartBeforeFirstUpdateLateUpdateAfterAllUpdates) {
    auto& go = GameObject::Create("A");
    go.AddComponent<Probe>("a");
    go.AddComponent<Probe>("b");
    EXPECT_EQ(events, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
    events.clear();
    player.StepFrame();
    EXPECT_EQ(events, (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate",
                                                "b.LateUpdate"}));
}

}  // namespace
}  // namespace engine
