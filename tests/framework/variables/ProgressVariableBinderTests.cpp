/*
 * Checks that a bool binder component connects a progress variable to its listeners and lets go of
 * it when its object is destroyed. A loader and a ProgressManager feed a ProgressVariables
 * service, which is handed to the binder through Construct after its variableRef is set. The other
 * test leaves those two settings out in turn and looks for the logged errors.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "framework/save/ProgressManager.h"
#include "framework/variables/DefaultProgressVariablesLoader.h"
#include "framework/variables/InMemoryProgressVariableAssets.h"
#include "framework/variables/ProgressVariableEventBinder.h"
#include "framework/variables/ProgressVariables.h"

namespace framework {
namespace {

TEST(ProgressVariableBinderTest, RaisesTheCurrentValueAndChangesWhileAlive) {
    engine::Player player;
    auto loader =
        std::make_shared<DefaultProgressVariablesLoader>(std::make_shared<InMemoryProgressVariableAssets>());
    {
        // The asset store is empty, so Initialize logs a warning; the inner scope limits the
        // capture to this call.
        engine::LogCapture quiet;
        loader->Initialize();
    }
    auto variables = std::make_shared<ProgressVariables>(std::make_shared<ProgressManager>(), loader);

    auto& object = engine::GameObject::Create("Dot");
    auto& binder = object.AddComponent<ProgressVariableBoolBinder>();
    binder.variableRef = std::make_shared<ProgressBoolRef>("IsDailyMissionNotification(Copy)", false);
    std::vector<std::string> events;
    binder.onValueChanged.AddPersistentListener(
        [&](const bool& value) { events.push_back(value ? "value 1" : "value 0"); });
    binder.onTrue.AddPersistentListener([&] { events.push_back("true"); });
    binder.onFalse.AddPersistentListener([&] { events.push_back("false"); });

    binder.Construct(variables);
    // Construct alone creates the variable, under the key without the "(Copy)" of the reference's
    // name.
    EXPECT_TRUE(variables->ContainsBool("IsDailyMissionNotification"));
    variables->SetBool("IsDailyMissionNotification", true);
    // Construct raises the current false and the write raises true; each time onValueChanged comes
    // before onTrue or onFalse.
    EXPECT_EQ(events, (std::vector<std::string>{"value 0", "false", "value 1", "true"}));

    engine::Object::DestroyImmediate(object);
    // The write still goes through, but the destroyed binder adds no fifth event.
    variables->SetBool("IsDailyMissionNotification", false);
    EXPECT_EQ(events.size(), 4u);
}

TEST(ProgressVariableBinderTest, MissingSettingsLogAndSubscribeNothing) {
    engine::Player player;
    auto& object = engine::GameObject::Create("Dot");
    auto& binder = object.AddComponent<ProgressVariableBoolBinder>();
    engine::LogCapture log;
    binder.Construct(nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "VariableRef is not set"));
    binder.variableRef = std::make_shared<ProgressBoolRef>("Key", false);
    binder.Construct(nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "ProgressVariables is not set"));
}

}  // namespace
}  // namespace framework
