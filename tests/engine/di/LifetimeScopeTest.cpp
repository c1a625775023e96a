// Scopes on scene objects: a root scope kept across scene loads, a game scope built under it in a
// loaded scene, component injection at build, and disposal with the objects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectBuildScope.h"
#include "engine/core/Player.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/di/LifetimeScope.h"

using namespace engine;

namespace {

// Puts LifetimeScope components on game objects and follows their containers from build to
// disposal. Adding a scope component builds its container straight away, unless an open
// ObjectBuildScope delays that to the end of its block so that fields can be set first. The root
// scope supplies one machine and the shared ticker; the game scope below it registers its own
// machine and still reaches the root's ticker. The journal records disposals and is global, so
// tests that compare it clear it at the start.
std::vector<std::string> journal;

struct IMachine {
    virtual ~IMachine() = default;
    virtual std::string Name() const = 0;
};
struct AppMachine : IMachine {
    std::string Name() const override { return "app"; }
};
struct GameMachine : IMachine, IDisposable {
    std::string Name() const override { return "game"; }
    void Dispose() override { journal.push_back("dispose game machine"); }
};
struct Ticker : ITickable {
    void Tick() override { ++ticks; }
    int ticks = 0;
};

class HudView : public Component, public IInjectable {
public:
    ENGINE_INJECT_CONSTRUCT(IMachine, Ticker)
    void Construct(std::shared_ptr<IMachine> m, std::shared_ptr<Ticker> t) {
        machine = std::move(m);
        ticker = std::move(t);
    }
    std::shared_ptr<IMachine> machine;
    std::shared_ptr<Ticker> ticker;
};

class RootScope : public LifetimeScope {
protected:
    void Configure(ContainerBuilder& builder) override {
        builder.Register<AppMachine>(Lifetime::Singleton).As<IMachine>();
        // AsSelf lets Ticker be resolved by its own class too, which HudView and the tests depend
        // on.
        builder.RegisterEntryPoint<Ticker>().AsSelf();
    }
};

class GameScope : public LifetimeScope {
public:
    // Must be set before the scope builds, because Configure reads it there. Null means that no
    // component is registered.
    HudView* hud = nullptr;
    // Keeps what Parent() returned during Configure, to show that the parent is already known when
    // registrations are made.
    LifetimeScope* parentInConfigure = nullptr;

protected:
    LifetimeScope* FindParent() override {
        // A parent found by the base class wins; the search for a RootScope is only the fallback.
        if (auto* parent = LifetimeScope::FindParent()) {
            return parent;
        }
        return Find<RootScope>();
    }
    void Configure(ContainerBuilder& builder) override {
        parentInConfigure = Parent();
        builder.Register<GameMachine>(Lifetime::Singleton).As<IMachine>();
        if (hud != nullptr) {
            builder.RegisterComponent(*hud);
        }
    }
};

struct FailingStart : IInitializable {
    void Initialize() override { throw InvalidOperationException("no balance"); }
};
class BrokenScope : public LifetimeScope {
protected:
    void Configure(ContainerBuilder& builder) override { builder.RegisterEntryPoint<FailingStart>(); }
};

TEST(LifetimeScopeTest, AFailedBuildIsReportedAndLeavesTheScopeUnbuilt) {
    Player player;
    LogCapture log;
    // The failure inside the build does not escape from AddComponent. It is logged, and the
    // returned scope can still be examined.
    auto& scope = GameObject::Create("Broken").AddComponent<BrokenScope>();
    EXPECT_TRUE(log.Contains(LogType::Exception, "no balance"));
    EXPECT_FALSE(scope.IsBuilt());
    EXPECT_EQ(scope.Parent(), nullptr);
    // A direct call to Build does pass the exception on to its caller.
    EXPECT_THROW(scope.Build(), InvalidOperationException);
}

TEST(LifetimeScopeTest, GameScopeBuildsUnderTheKeptRootAndEndsWithItsScene) {
    journal.clear();
    Player player;
    auto& rootObject = GameObject::Create("ApplicationScope");
    rootObject.DontDestroyOnLoad();
    auto& root = rootObject.AddComponent<RootScope>();
    ASSERT_TRUE(root.IsBuilt());
    EXPECT_EQ(root.Parent(), nullptr);

    Scene& gameScene = Scene::Create("GameScene");
    GameScope* game = nullptr;
    HudView* hud = nullptr;
    {
        // Holds back the build until the block closes. Without it, Configure would run inside
        // AddComponent, before game->hud is assigned.
        ObjectBuildScope build;
        auto& scopeObject = GameObject::Create("CoreGameplayScope", gameScene);
        hud = &scopeObject.AddComponent<HudView>();
        game = &scopeObject.AddComponent<GameScope>();
        game->hud = hud;
    }
    ASSERT_TRUE(game->IsBuilt());
    // SetParent was not called here, so this parent came from FindParent.
    EXPECT_EQ(game->Parent(), &root);
    EXPECT_EQ(game->parentInConfigure, &root);
    // Both scopes register IMachine, and the child's registration wins for the view. The root
    // keeps serving its own machine.
    EXPECT_EQ(hud->machine->Name(), "game");
    // The game scope has no Ticker, so the request went up to the root and returned its single
    // instance.
    EXPECT_EQ(hud->ticker, root.GetContainer()->Resolve<Ticker>());
    EXPECT_EQ(root.GetContainer()->Resolve<IMachine>()->Name(), "app");

    player.StepFrames(3);
    auto ticker = root.GetContainer()->Resolve<Ticker>();
    EXPECT_EQ(ticker->ticks, 3);

    // Taken before the unload, since the scope component goes away with its scene and game must
    // not be used afterwards.
    auto gameContainer = game->GetContainer();
    SceneManager::UnloadScene(gameScene);
    EXPECT_TRUE(gameContainer->IsDisposed());
    EXPECT_EQ(journal, std::vector<std::string>{"dispose game machine"});
    EXPECT_FALSE(root.GetContainer()->IsDisposed());
    player.StepFrames(1);
    // The root's ticker goes on from 3 to 4, untouched by the end of the child.
    EXPECT_EQ(ticker->ticks, 4);
}

TEST(LifetimeScopeTest, DestroyingTheRootEndsEveryScopeBelowIt) {
    journal.clear();
    Player player;
    auto& rootObject = GameObject::Create("ApplicationScope");
    auto& root = rootObject.AddComponent<RootScope>();
    GameScope* game = nullptr;
    {
        ObjectBuildScope build;
        game = &GameObject::Create("CoreGameplayScope").AddComponent<GameScope>();
        // Set inside the block, because the parent can no longer be changed once the scope has
        // built, as the throw below shows.
        game->SetParent(&root);
    }
    auto gameContainer = game->GetContainer();
    // Makes sure a GameMachine exists, so that the disposal has something to record.
    gameContainer->Resolve<IMachine>();
    EXPECT_THROW(game->SetParent(nullptr), InvalidOperationException);

    // The game scope sits on a separate object, so its container ends through the link to its
    // parent scope.
    Object::DestroyImmediate(rootObject);
    EXPECT_TRUE(gameContainer->IsDisposed());
    EXPECT_EQ(journal, std::vector<std::string>{"dispose game machine"});
    EXPECT_EQ(LifetimeScope::Find<RootScope>(), nullptr);
}

}  // namespace
