/*
 * Checks the lookup from id strings to game objects, both through direct calls on the service and
 * through id components that register when injected. Direct registration reports a duplicate as an
 * error, while an injected duplicate is skipped silently. The service holds handles that do not
 * keep objects alive, so an entry can outlast its object unless a component removes it. The
 * fixture gives each test a new player, container and service.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/di/Container.h"
#include "engine/di/ContainerBuilder.h"
#include "framework/di/ContainerExtensions.h"
#include "framework/ids/IdComponent.h"
#include "framework/ids/IdSystemInstaller.h"
#include "framework/ids/SceneObjectIdService.h"

using namespace engine;
using namespace framework;

namespace {

std::shared_ptr<IdAsset> MakeId(const std::string& name) {
    auto asset = std::make_shared<IdAsset>();
    asset->SetName(name);
    return asset;
}

// Builds the service the way an application would, by running the installer on a builder and
// resolving the interface. Tests reach objects through Lookup when the id must be there and
// through Has when it may be absent.
class IdServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        player.emplace();
        auto& installerObject = GameObject::Create("Installers");
        ContainerBuilder builder;
        installerObject.AddComponent<IdSystemInstaller>().Configure(builder);
        container = builder.Build();
        service = container->Resolve<ISceneObjectIdService>();
    }
    // The service and container go first, while the player still exists. Dispose is called through
    // the pointer, so a test that drops the container must put another in its place.
    void TearDown() override {
        service.reset();
        container->Dispose();
        container.reset();
        player.reset();
    }

    // Adding the component does not register the id; that happens once the object is injected.
    GameObject& Tagged(const std::string& name, const std::shared_ptr<IdAsset>& id) {
        auto& object = GameObject::Create(name);
        object.AddComponent<IdComponent>(id);
        return object;
    }
    Ref<GameObject> Lookup(const std::string& id) {
        Ref<GameObject> found;
        EXPECT_TRUE(service->TryGet(id, found)) << id;
        return found;
    }
    bool Has(const std::string& id) {
        Ref<GameObject> found;
        return service->TryGet(id, found);
    }

    std::optional<Player> player;
    std::shared_ptr<Container> container;
    std::shared_ptr<ISceneObjectIdService> service;
};

TEST_F(IdServiceTest, FirstRegistrationOfAnIdWins) {
    LogCapture log;
    auto& first = GameObject::Create("First");
    auto& second = GameObject::Create("Second");
    service->Register("Play", first);
    service->Register("Play", second);

    EXPECT_EQ(Lookup("Play").Get(), &first);
    const auto errors = log.Messages(LogType::Error);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "[IdSystem] Failed to register object. Id Play already exists");
    // The two errors carry different contexts: the first points at the refused object, the second
    // at the one that keeps the id.
    EXPECT_EQ(log.Entries()[0].context, "Second");
    EXPECT_EQ(errors[1], "[IdSystem] The existing object is First");
    EXPECT_EQ(log.Entries()[1].context, "First");

    log.Clear();
    service->Unregister("NeverRegistered");
    EXPECT_TRUE(log.Entries().empty());
    service->Unregister("Play");
    // Starts out pointing at a live object, to show that a failed lookup clears the handle and
    // does not leave the old value in it.
    Ref<GameObject> none = first;
    EXPECT_FALSE(service->TryGet("Play", none));
    EXPECT_FALSE(none.IsAlive());
}

TEST_F(IdServiceTest, ObjectRegistrationUsesOnlyItsOwnIdComponents) {
    LogCapture log;
    auto& panel = GameObject::Create("Panel");
    panel.AddComponent<IdComponent>(MakeId("PanelA"));
    panel.AddComponent<IdComponent>();  // no asset: takes no part
    panel.AddComponent<IdComponent>(MakeId("PanelB"));
    auto& child = GameObject::Create("Child", &panel);
    child.AddComponent<IdComponent>(MakeId("ChildId"));

    service->Register(panel);
    EXPECT_EQ(Lookup("PanelA").Get(), &panel);
    EXPECT_EQ(Lookup("PanelB").Get(), &panel);
    // The child has an id of its own, but registering the panel does not descend to it.
    EXPECT_FALSE(Has("ChildId"));
    std::map<std::string, GameObject*> pairs;
    for (const auto& [id, object] : *service) {
        pairs[id] = object.Get();
    }
    // One object may stand under several ids, and iterating the service yields one pair for each
    // id.
    EXPECT_EQ(pairs, (std::map<std::string, GameObject*>{{"PanelA", &panel}, {"PanelB", &panel}}));
    EXPECT_TRUE(log.Entries().empty());

    // Removes both of the panel's ids in one call, again going by the components on the object.
    service->Unregister(panel);
    EXPECT_FALSE(Has("PanelA"));
    EXPECT_FALSE(Has("PanelB"));

    auto& bare = GameObject::Create("Bare");
    service->Register(bare);
    service->Unregister(bare);
    EXPECT_EQ(log.Messages(LogType::Error),
              (std::vector<std::string>{"[IdSystem] Failed to register object. IdComponent not found",
                                        "[IdSystem] Failed to unregister object. IdComponent not found"}));
    EXPECT_EQ(log.Entries()[0].context, "Bare");
}

TEST_F(IdServiceTest, InjectedComponentsRegisterOnceAndUnregisterOnlyTheirOwnObject) {
    LogCapture log;
    auto id = MakeId("Shop");
    auto& first = Tagged("FirstCopy", id);
    auto& second = Tagged("SecondCopy", id);
    ContainerExtensions::InjectComponents(*container, first);
    ContainerExtensions::InjectComponents(*container, second);
    EXPECT_EQ(Lookup("Shop").Get(), &first);
    EXPECT_TRUE(log.Entries().empty());  // the second copy is skipped without a word

    // The second copy going away leaves the live first one registered.
    Object::DestroyImmediate(second);
    // Both copies share the id "Shop", so on destruction a component must compare the registered
    // object with its own before removing the entry.
    EXPECT_EQ(Lookup("Shop").Get(), &first);
    Object::DestroyImmediate(first);
    EXPECT_FALSE(Has("Shop"));

    // An object that never woke (inactive) unregisters too.
    auto& sleeping = Tagged("Sleeping", id);
    sleeping.SetActive(false);
    ContainerExtensions::InjectComponents(*container, sleeping);
    EXPECT_EQ(Lookup("Shop").Get(), &sleeping);
    // Destroy, unlike DestroyImmediate, takes effect later, so a frame is stepped before the id is
    // expected to be gone.
    Object::Destroy(sleeping);
    player->StepFrame();
    EXPECT_FALSE(Has("Shop"));
}

TEST_F(IdServiceTest, DestroyedObjectStaysRegisteredAsDeadHandle) {
    auto& button = GameObject::Create("Button");
    // Registered by hand without an IdComponent, so nothing removes the entry when the object is
    // destroyed.
    service->Register("Button", button);
    Object::DestroyImmediate(button);
    Ref<GameObject> found;
    // TryGet still answers true for the dead entry; a caller has to check the handle as well as
    // the result.
    EXPECT_TRUE(service->TryGet("Button", found));
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(found.Get(), nullptr);
}

TEST_F(IdServiceTest, ComponentOutlivingItsServiceDestroysQuietly) {
    auto& object = Tagged("Late", MakeId("Late"));
    ContainerExtensions::InjectComponents(*container, object);
    // The fixture's own reference is dropped along with the container, so the service is gone by
    // the time the component is destroyed and tries to unregister.
    service.reset();
    container->Dispose();
    container.reset();
    EXPECT_NO_THROW(Object::DestroyImmediate(object));
    // TearDown calls Dispose on the container, so an empty one takes the place of the one dropped
    // above.
    container = ContainerBuilder().Build();
}

}  // namespace
