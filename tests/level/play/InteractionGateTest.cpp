// The interaction gate over the real UI input gate and the main camera's drag gate, with and
// without a camera behaviour on the main camera.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerInputModule.h"
#include "engine/world/Camera.h"
#include "engine/world/DragCamera.h"
#include "level/camera/CameraRig.h"
#include "level/play/GameInteractionService.h"
#include "ui/input/UIInputSystem.h"

namespace level {
namespace {

// The player comes first among the members, so it exists before SetUp creates any object and is
// destroyed last. The event system belongs to its game object; the fixture keeps only a plain
// pointer to it.
class InteractionGateTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& events = engine::GameObject::Create("EventSystem");
        eventSystem = &events.AddComponent<engine::EventSystem>();
        events.AddComponent<engine::PointerInputModule>();
        input = std::make_shared<ui::UIInputSystem>();
    }

    engine::Player player;
    engine::EventSystem* eventSystem = nullptr;
    std::shared_ptr<ui::UIInputSystem> input;
};

TEST_F(InteractionGateTest, NestedRequestsKeepBothGatesShutUntilTheLastRelease) {
    // The rig is built before the gate, so the gate can find its camera behaviour.
    CameraBehaviour& camera = CameraRig::Build(engine::SceneManager::GetActiveScene());
    GameInteractionService gate(input);
    ASSERT_EQ(gate.Camera(), &camera);
    gate.DisableInteraction();
    gate.DisableInteraction();
    // Requests are counted, not toggled: two disables and one enable leave a count of 1 on each
    // side, so UI input and dragging both stay off.
    gate.EnableInteraction();
    EXPECT_EQ(input->DisableInputRequestCount(), 1);
    EXPECT_FALSE(eventSystem->Enabled());
    EXPECT_EQ(camera.DisableDragRequestCount(), 1);
    EXPECT_FALSE(camera.dragCamera->Enabled());
    gate.EnableInteraction();
    EXPECT_TRUE(eventSystem->Enabled());
    EXPECT_TRUE(camera.dragCamera->Enabled());
    // An extra release keeps both counts at 0 and both on.
    gate.EnableInteraction();
    EXPECT_EQ(input->DisableInputRequestCount(), 0);
    EXPECT_EQ(camera.DisableDragRequestCount(), 0);
    EXPECT_TRUE(camera.dragCamera->Enabled());
}

// The main camera here has the tag and a Camera but no behaviour, so Camera() is null. Disabling
// and enabling must then skip the drag side and still switch the event system.
TEST_F(InteractionGateTest, WithoutACameraBehaviourOnlyUiInputIsGated) {
    auto& cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject.SetTag(engine::Camera::MainCameraTag);
    cameraObject.AddComponent<engine::Camera>();
    GameInteractionService gate(input);
    EXPECT_EQ(gate.Camera(), nullptr);
    gate.DisableInteraction();
    EXPECT_FALSE(eventSystem->Enabled());
    gate.EnableInteraction();
    EXPECT_TRUE(eventSystem->Enabled());
}

}  // namespace
}  // namespace level
