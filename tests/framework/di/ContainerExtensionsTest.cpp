// Injection of an object tree's marked components, and activation of a class by its declared
// constructor.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/di/Container.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/ResolutionException.h"
#include "framework/di/ContainerExtensions.h"
#include "framework/di/IInjectableComponent.h"
#include "framework/di/VornListPool.h"

using namespace engine;
using framework::ContainerExtensions;
using framework::IInjectableComponent;

namespace {

// Names in the order Construct ran, shared by the tests in this process, so a test that reads it
// clears it first.
std::vector<std::string> injected;

struct Balance {
    ENGINE_TYPE_NAME(Balance)
    int version = 3;
};
struct Missing {
    ENGINE_TYPE_NAME(Missing)
};

// Records that it was injected and keeps what it was given. The name it logs is that of its game
// object, as the expected lists show.
class BalanceView : public Component, public IInjectableComponent {
public:
    ENGINE_INJECT_CONSTRUCT(Balance)
    void Construct(std::shared_ptr<Balance> b) {
        balance = std::move(b);
        injected.push_back(Name());
    }
    std::shared_ptr<Balance> balance;
};

// Asks for a type that BuildContainer does not register, so resolving its argument fails before
// Construct can log a name.
class NeedsMissing : public Component, public IInjectableComponent {
public:
    ENGINE_INJECT_CONSTRUCT(Missing)
    void Construct(std::shared_ptr<Missing>) { injected.push_back(Name()); }
};

class PlainComponent : public Component {};

std::shared_ptr<Container> BuildContainer() {
    ContainerBuilder builder;
    // Balance is the only registration, which is what makes NeedsMissing fail.
    builder.RegisterInstance(std::make_shared<Balance>());
    return builder.Build();
}

using InjectList = framework::VornListPool<Ref<Component>>;

TEST(ContainerExtensionsTest, InjectComponentsReachesInactiveDescendantsInHierarchyOrder) {
    injected.clear();
    Player player;
    auto container = BuildContainer();
    auto& root = GameObject::Create("Root");
    auto& hidden = GameObject::Create("Hidden", &root);
    auto& under = GameObject::Create("UnderHidden", &hidden);
    auto& second = GameObject::Create("Second", &root);
    // Components are added in the order UnderHidden, Second, Root, which differs from the expected
    // order, so the expected one can only come from the tree and not from the time of adding.
    under.AddComponent<BalanceView>();
    second.AddComponent<BalanceView>();
    root.AddComponent<BalanceView>();
    hidden.SetActive(false);

    ContainerExtensions::InjectComponents(*container, root);
    // The walk is depth first with the parent ahead of its children: Root, then down through
    // Hidden to UnderHidden, then Second. Hidden has no component of its own, and being inactive
    // it still does not block the way to its child.
    EXPECT_EQ(injected, (std::vector<std::string>{"Root", "UnderHidden", "Second"}));
    EXPECT_EQ(under.GetComponent<BalanceView>()->balance->version, 3);

    injected.clear();
    auto& plain = GameObject::Create("Plain");
    plain.AddComponent<PlainComponent>();
    ContainerExtensions::InjectComponents(*container, plain);
    // A component that does not implement IInjectableComponent is passed over without an error.
    EXPECT_TRUE(injected.empty());
}

TEST(ContainerExtensionsTest, AFailingInjectionStopsTheWalkAndStillReturnsTheList) {
    injected.clear();
    Player player;
    auto container = BuildContainer();
    // Taking and returning one list first guarantees that the pool holds at least one, so the
    // count below starts from a known state and the walk can reuse this very list.
    auto warm = InjectList::Get();
    InjectList::Release(warm);
    const auto kept = InjectList::CountInactive();

    auto& root = GameObject::Create("Root");
    GameObject::Create("First", &root).AddComponent<BalanceView>();
    GameObject::Create("Broken", &root).AddComponent<NeedsMissing>();
    GameObject::Create("After", &root).AddComponent<BalanceView>();
    // First is injected, Broken throws, and After is not reached. What was already injected stays
    // injected; there is no rollback.
    EXPECT_THROW(ContainerExtensions::InjectComponents(*container, root), ResolutionException);
    EXPECT_EQ(injected, std::vector<std::string>{"First"});
    // An equal count means the list went back to the pool although the exception left the walk
    // early.
    EXPECT_EQ(InjectList::CountInactive(), kept);
    auto back = InjectList::Get();
    // It is the same list and it is empty, so component references from the failed walk do not
    // leak into the next use.
    EXPECT_EQ(back, warm);
    EXPECT_TRUE(back->empty());
    InjectList::Release(back);
}

struct Config {
    ENGINE_TYPE_NAME(Config)
    std::string name = "config";
};

struct IAction {
    ENGINE_TYPE_NAME(IAction)
    virtual ~IAction() = default;
    virtual std::string Describe() const = 0;
};

// Declares one constructor for injection; the longer one is never used by the container.
class ShowPopupAction : public IAction {
public:
    ENGINE_TYPE_NAME(ShowPopupAction)
    using Inject = engine::Inject<Config>;
    // The Inject alias lists Config alone, which matches this constructor and not the one with two
    // arguments.
    explicit ShowPopupAction(std::shared_ptr<Config> c) : config(std::move(c)) {}
    ShowPopupAction(std::shared_ptr<Config> c, std::shared_ptr<Missing>) : config(std::move(c)) {
        ++longerUsed;
    }
    std::string Describe() const override { return "show " + config->name; }
    std::shared_ptr<Config> config;
    static inline int longerUsed = 0;
};

// Deliberately not an IAction. The counter shows whether an object was constructed before the
// class was turned down.
struct Unrelated {
    ENGINE_TYPE_NAME(Unrelated)
    Unrelated() { ++built; }
    static inline int built = 0;
};

struct Parameterless : IAction {
    ENGINE_TYPE_NAME(Parameterless)
    std::string Describe() const override { return "plain"; }
};

// Its only constructor takes an int and there is no Inject alias, so the container has nothing it
// could call.
class NoInjectableConstructor : public IAction {
public:
    ENGINE_TYPE_NAME(NoInjectableConstructor)
    explicit NoInjectableConstructor(int) {}
    std::string Describe() const override { return ""; }
};

class ThrowingConstructor : public IAction {
public:
    ENGINE_TYPE_NAME(ThrowingConstructor)
    ThrowingConstructor() { throw FormatException("bad authored text"); }
    std::string Describe() const override { return ""; }
};

TEST(ContainerExtensionsTest, ActivateInstanceBuildsByTheDeclaredConstructorAndChecksTheClass) {
    ContainerBuilder builder;
    builder.Register<Config>(Lifetime::Singleton);
    auto container = builder.Build();

    // The template argument is only the type handed back; the descriptor decides which class is
    // built.
    auto action =
        ContainerExtensions::ActivateInstance<IAction>(*container, TypeDescriptor::Of<ShowPopupAction>());
    EXPECT_EQ(action->Describe(), "show config");
    EXPECT_EQ(ShowPopupAction::longerUsed, 0);
    // Not registered or cached: a second activation is a new object over the same singleton.
    auto again = ContainerExtensions::ActivateInstance<ShowPopupAction>(*container);
    EXPECT_NE(again.get(), action.get());
    EXPECT_EQ(again->config, std::static_pointer_cast<ShowPopupAction>(action)->config);

    // A parameterless class is built without touching the container, even a disposed one.
    container->Dispose();
    EXPECT_EQ(ContainerExtensions::ActivateInstance<IAction>(*container, TypeDescriptor::Of<Parameterless>())
                  ->Describe(),
              "plain");
}

TEST(ContainerExtensionsTest, ActivateInstanceFailures) {
    // The container is empty, so the Config that ShowPopupAction asks for cannot be resolved.
    auto container = ContainerBuilder().Build();
    EXPECT_THROW(
        ContainerExtensions::ActivateInstance<IAction>(*container, TypeDescriptor::Of<ShowPopupAction>()),
        ResolutionException);
    EXPECT_THROW(ContainerExtensions::ActivateInstance<IAction>(
                     *container, TypeDescriptor::Of<NoInjectableConstructor>()),
                 ResolutionException);
    // An exception from the constructor itself comes out with its own type and is not wrapped in a
    // ResolutionException.
    EXPECT_THROW(
        ContainerExtensions::ActivateInstance<IAction>(*container, TypeDescriptor::Of<ThrowingConstructor>()),
        FormatException);
    // The counter is static and outlives a single test, so the check compares with the value
    // before the call and not with zero.
    const int before = Unrelated::built;
    EXPECT_THROW(ContainerExtensions::ActivateInstance<IAction>(*container, TypeDescriptor::Of<Unrelated>()),
                 InvalidCastException);
    EXPECT_EQ(Unrelated::built, before + 1);  // built first, then refused
}

}  // namespace
