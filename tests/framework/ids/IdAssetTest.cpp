/*
 * Loads an id asset through a catalog written to a fresh content folder, after the id installer
 * has been configured, and checks that the asset's id equals its catalog key.
 */
#include <gtest/gtest.h>

#include "engine/base/File.h"
#include "engine/di/ContainerBuilder.h"
#include "framework/ids/IdAsset.h"
#include "framework/ids/IdSystemInstaller.h"
#include "tests/engine/assets/ContentFixture.h"

using namespace engine;
using namespace framework;

namespace {

using IdAssetTest = contenttest::ContentTest;

TEST_F(IdAssetTest, InstalledScopeReadsIdAssetsNamedByTheirKey) {
    const std::string root = contenttest::FreshFolder("ids-content");
    File::WriteAllText(
        root + "/catalog.json",
        R"({"entries": [{"key": "PlayButton", "type": "IdAsset", "file": "PlayButton.json"}]})");
    // The asset's file is an empty object, so the id cannot have come from its content.
    File::WriteAllText(root + "/PlayButton.json", "{}");
    Init(root);
    ContainerBuilder builder;
    GameObject::Create("Installers").AddComponent<IdSystemInstaller>().Configure(builder);

    auto id = Assets::LoadAssetAsync<IdAsset>("PlayButton").WaitForCompletion();
    ASSERT_NE(id, nullptr);
    EXPECT_EQ(id->Id(), "PlayButton");
}

}  // namespace
