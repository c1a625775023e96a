// Scopes, lifetimes, shadowing, ownership and errors of the container.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/IDisposable.h"
#include "engine/di/Container.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/ResolutionException.h"

using namespace engine;

namespace {

// Shared by all Tracked objects, so entries from different owners land in one sequence; the
// fixture clears it before each test.
std::vector<std::string> journal;

struct IService {
    virtual ~IService() = default;
};
struct Service : IService {
    ENGINE_TYPE_NAME(Service)
};

// Two implementations answer with different names, which shows whose registration served a
// request.
struct IMachine {
    ENGINE_TYPE_NAME(IMachine)
    virtual ~IMachine() = default;
    virtual std::string Name() const = 0;
};
struct AppMachine : IMachine {
    std::string Name() const override { return "app"; }
};
struct GameMachine : IMachine {
    std::string Name() const override { return "game"; }
};

// Asks for the machine of the scope it is built in.
struct MachineUser {
    using Inject = engine::Inject<IMachine>;
    explicit MachineUser(std::shared_ptr<IMachine> machine) : machine(std::move(machine)) {}
    std::shared_ptr<IMachine> machine;
};

// Disposal and destruction are logged separately, as "Dispose X" and "~X", so a test can tell an
// object that was shut down from one that was released.
struct Tracked : IDisposable {
    explicit Tracked(std::string name) : name(std::move(name)) {}
    ~Tracked() override { journal.push_back("~" + name); }
    void Dispose() override { journal.push_back("Dispose " + name); }
    std::string name;
};
struct First : Tracked {
    ENGINE_TYPE_NAME(First)
    First() : Tracked("First") {}
};
// Holds a strong reference to First, so First cannot be destroyed while a Second is alive.
struct Second : Tracked {
    ENGINE_TYPE_NAME(Second)
    using Inject = engine::Inject<First>;
    explicit Second(std::shared_ptr<First> first) : Tracked("Second"), first(std::move(first)) {}
    std::shared_ptr<First> first;
};

struct IStep {
    ENGINE_TYPE_NAME(IStep)
    virtual ~IStep() = default;
    virtual int Id() const = 0;
};
// Each N makes a distinct type, so several IStep registrations can be told apart by Id.
template <int N>
struct Step : IStep {
    int Id() const override { return N; }
};

// No test registers this type, so resolving NeedsMissing, or Outer above it, has to fail.
struct IMissing {
    ENGINE_TYPE_NAME(IMissing)
    virtual ~IMissing() = default;
};
struct NeedsMissing {
    ENGINE_TYPE_NAME(NeedsMissing)
    using Inject = engine::Inject<IMissing>;
    explicit NeedsMissing(std::shared_ptr<IMissing>) {}
};
struct Outer {
    ENGINE_TYPE_NAME(Outer)
    using Inject = engine::Inject<NeedsMissing>;
    explicit Outer(std::shared_ptr<NeedsMissing>) {}
};

// Declared ahead because CycleA names CycleB in its Inject list and constructor before CycleB is
// defined.
struct CycleB;
struct CycleA {
    ENGINE_TYPE_NAME(CycleA)
    using Inject = engine::Inject<CycleB>;
    explicit CycleA(std::shared_ptr<CycleB>) {}
};
struct CycleB {
    ENGINE_TYPE_NAME(CycleB)
    using Inject = engine::Inject<CycleA>;
    explicit CycleB(std::shared_ptr<CycleA>) {}
};

struct ILeft {
    virtual ~ILeft() = default;
};
struct IRight {
    virtual ~IRight() = default;
};
// The two bases are separate subobjects, so a pointer to Both has to be adjusted when handed out
// as one of them.
struct Both : ILeft, IRight {
    using Interfaces = engine::Interfaces<ILeft, IRight>;
};

// The Inject list matches the constructor parameters in order; All<IStep> stands for a vector of
// all registered steps rather than a single one.
struct NeedsResolver {
    using Inject = engine::Inject<IObjectResolver, All<IStep>>;
    NeedsResolver(std::shared_ptr<IObjectResolver> resolver, std::vector<std::shared_ptr<IStep>> steps)
        : resolver(std::move(resolver)), steps(std::move(steps)) {}
    std::shared_ptr<IObjectResolver> resolver;
    std::vector<std::shared_ptr<IStep>> steps;
};

// The resolution error's message, or "" when resolving T succeeds.
template <class T>
std::string ResolutionError(Container& container) {
    // Only resolution errors become text; any other exception escapes and fails the test.
    try {
        container.Resolve<T>();
    } catch (const ResolutionException& error) {
        return error.Message();
    }
    return {};
}

class ContainerTest : public ::testing::Test {
protected:
    void SetUp() override { journal.clear(); }
};

TEST_F(ContainerTest, LifetimesAcrossParentAndChild) {
    struct Case {
        Lifetime lifetime;
        bool sameInScope;
        bool childSharesParent;
    };
    // A singleton registered in the root is shared with the child, a scoped object is shared only
    // within one scope, and a transient is new for each request.
    for (const Case& c : {Case{Lifetime::Singleton, true, true}, Case{Lifetime::Scoped, true, false},
                          Case{Lifetime::Transient, false, false}}) {
        // The same expectations run for three lifetimes, so a failure has to say which one it
        // belongs to.
        SCOPED_TRACE(static_cast<int>(c.lifetime));
        ContainerBuilder builder;
        builder.Register<Service>(c.lifetime).As<IService>();
        auto root = builder.Build();
        auto child = root->CreateScope();
        auto fromRoot = root->Resolve<IService>();
        // Compares two booleans, so the transient row passes when the pointers differ.
        EXPECT_EQ(fromRoot == root->Resolve<IService>(), c.sameInScope);
        auto fromChild = child->Resolve<IService>();
        EXPECT_EQ(fromChild == child->Resolve<IService>(), c.sameInScope);
        EXPECT_EQ(fromChild == fromRoot, c.childSharesParent);
    }
}

TEST_F(ContainerTest, ChildRegistrationShadowsParentAndSingletonsUseTheirOwnScope) {
    ContainerBuilder builder;
    builder.Register<AppMachine>(Lifetime::Singleton).As<IMachine>();
    builder.Register<MachineUser>(Lifetime::Singleton);
    auto root = builder.Build();
    // The child registers both types again; its entries win inside the child and leave the root's
    // untouched.
    auto game = root->CreateScope([](ContainerBuilder& child) {
        child.Register<GameMachine>(Lifetime::Singleton).As<IMachine>();
        child.Register<MachineUser>(Lifetime::Scoped).AsSelf();
    });
    EXPECT_EQ(root->Resolve<IMachine>()->Name(), "app");
    EXPECT_EQ(game->Resolve<IMachine>()->Name(), "game");
    EXPECT_EQ(game->Resolve<MachineUser>()->machine->Name(), "game");
    // Resolved only after the child has built its own MachineUser, yet the root's singleton still
    // gets the root's machine.
    EXPECT_EQ(root->Resolve<MachineUser>()->machine->Name(), "app");
}

TEST_F(ContainerTest, ScopedFromParentRegistrationIsBuiltWithTheChildsServices) {
    ContainerBuilder builder;
    builder.Register<AppMachine>(Lifetime::Singleton).As<IMachine>();
    builder.Register<MachineUser>(Lifetime::Scoped);
    auto root = builder.Build();
    auto game = root->CreateScope(
        [](ContainerBuilder& child) { child.Register<GameMachine>(Lifetime::Singleton).As<IMachine>(); });
    // The registration sits in the root, but a scoped object belongs to the scope that asks, and
    // its dependencies are looked up from there. The child's GameMachine therefore wins.
    EXPECT_EQ(game->Resolve<MachineUser>()->machine->Name(), "game");
    EXPECT_EQ(root->Resolve<MachineUser>()->machine->Name(), "app");
}

TEST_F(ContainerTest, DisposesOwnedObjectsInReverseCreationOrderBeforeReleasingThem) {
    // The test keeps its own reference, so the container can dispose this object but not destroy
    // it; "~Instance" appears only at the reset below.
    auto instance = std::make_shared<Tracked>("Instance");
    {
        ContainerBuilder builder;
        // Second is registered before First but created after it, so the journal shows that
        // creation order counts, not registration order.
        builder.Register<Second>(Lifetime::Singleton);
        builder.Register<First>(Lifetime::Singleton);
        builder.RegisterInstance(instance).As<IDisposable>();
        auto root = builder.Build();
        auto child = root->CreateScope([](ContainerBuilder& b) { b.Register<First>(Lifetime::Scoped); });
        // The result is discarded, which leaves the child scope as the owner of this First.
        child->Resolve<First>();
        root->Resolve<Second>();  // builds First, then Second
        journal.push_back("before dispose");
        root->Dispose();
        journal.push_back("after dispose");
        // A second Dispose does nothing: no entry appears between "after dispose" and "~Instance".
        root->Dispose();
    }
    instance.reset();
    // The child goes first, disposing and releasing its own First. The root then disposes Second,
    // First and Instance, and only after that releases them, so an object being disposed can still
    // use its dependencies.
    EXPECT_EQ(journal, (std::vector<std::string>{"before dispose", "Dispose First", "~First",
                                                 "Dispose Second", "Dispose First", "Dispose Instance",
                                                 "~Second", "~First", "after dispose", "~Instance"}));
}

TEST_F(ContainerTest, TransientsAndComponentsAreNotDisposed) {
    // Lives on the stack outside the block, so it outlasts the container, which must neither
    // dispose nor delete it.
    Tracked component("Component");
    {
        ContainerBuilder builder;
        builder.Register<First>(Lifetime::Transient);
        builder.RegisterComponent(component);
        auto root = builder.Build();
        // This pointer keeps the transient alive past Dispose; it is destroyed when the block
        // ends, giving the single "~First".
        auto first = root->Resolve<First>();
        root->Dispose();
        EXPECT_TRUE(journal.empty());
    }
    EXPECT_EQ(journal, std::vector<std::string>{"~First"});
}

TEST_F(ContainerTest, ResolveAllKeepsRegistrationOrderAndDuplicatesAreHarmless) {
    ContainerBuilder builder;
    // Naming the same interface twice must not list the step twice: 3 appears once in the ids
    // below.
    builder.Register<Step<3>>(Lifetime::Singleton).As<IStep>().As<IStep>();
    builder.Register<Step<1>>(Lifetime::Singleton).As<IStep>();
    builder.Register<Step<2>>(Lifetime::Transient).As<IStep>();
    builder.Register<NeedsResolver>(Lifetime::Transient);
    auto root = builder.Build();
    // Registered again in the child, so the injected resolver can be checked against the scope
    // that holds the registration.
    auto child =
        root->CreateScope([](ContainerBuilder& b) { b.Register<NeedsResolver>(Lifetime::Transient); });

    std::vector<int> ids;
    for (auto& step : root->ResolveAll<IStep>()) {
        ids.push_back(step->Id());
    }
    EXPECT_EQ(ids, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(root->Resolve<IStep>()->Id(), 2);  // the last registration serves a single resolution
    auto user = child->Resolve<NeedsResolver>();
    // The child registers no steps itself; all three come from the root.
    EXPECT_EQ(user->steps.size(), 3u);
    EXPECT_EQ(user->resolver.get(), static_cast<IObjectResolver*>(child.get()));
}

TEST_F(ContainerTest, RegistersUnderDeclaredInterfacesAndSelfByDefault) {
    ContainerBuilder builder;
    // One singleton is reachable under three types, so the pointers below must all lead to the
    // same object.
    builder.Register<Both>(Lifetime::Singleton).AsImplementedInterfaces().AsSelf();
    builder.Register<Service>(Lifetime::Singleton);
    auto root = builder.Build();
    auto both = root->Resolve<Both>();
    // Compared after a cast, because the address of a base subobject can differ from that of the
    // whole object.
    EXPECT_EQ(root->Resolve<ILeft>().get(), static_cast<ILeft*>(both.get()));
    EXPECT_EQ(root->Resolve<IRight>().get(), static_cast<IRight*>(both.get()));
    EXPECT_NE(root->Resolve<Service>(), nullptr);
    // Without As, a type is registered only under itself, even though Service derives from
    // IService. TryResolve reports that with null instead of throwing.
    EXPECT_EQ(root->TryResolve<IService>(), nullptr);
}

TEST_F(ContainerTest, MissingRegistrationNamesTheTypeAndTheChain) {
    ContainerBuilder builder;
    builder.Register<Outer>(Lifetime::Singleton);
    builder.Register<NeedsMissing>(Lifetime::Transient);
    auto root = builder.Build();
    // The chain lists the types being built, outermost first; the missing type is named on its own
    // and is not part of it.
    EXPECT_EQ(ResolutionError<Outer>(*root),
              "Failed to resolve 'IMissing': it is not registered (required by Outer -> NeedsMissing)");
    // Resolving again after a failure gives the same error, now checked through its fields instead
    // of its text.
    try {
        root->Resolve<Outer>();
    } catch (const ResolutionException& error) {
        EXPECT_EQ(error.Type(), std::type_index(typeid(IMissing)));
        EXPECT_EQ(error.Chain(), (std::vector<std::string>{"Outer", "NeedsMissing"}));
    }
}

TEST_F(ContainerTest, CircularDependencyIsReported) {
    ContainerBuilder builder;
    // The two lifetimes differ, so the cycle has to be found whichever way the objects would be
    // kept. The reported chain ends with the type that closes the loop.
    builder.Register<CycleA>(Lifetime::Singleton);
    builder.Register<CycleB>(Lifetime::Transient);
    auto root = builder.Build();
    EXPECT_EQ(ResolutionError<CycleA>(*root),
              "Failed to resolve 'CycleA': circular dependency CycleA -> CycleB -> CycleA");
}

TEST_F(ContainerTest, DisposedScopeRefusesResolutionAndChildrenGoFirst) {
    ContainerBuilder builder;
    builder.Register<First>(Lifetime::Singleton);
    auto root = builder.Build();
    auto child = root->CreateScope([](ContainerBuilder& b) { b.Register<Second>(Lifetime::Scoped); });
    // Building Second in the child also creates the First it needs, which the root owns as a
    // singleton.
    child->Resolve<Second>();
    // Disposing the root disposes its child first, so Second is shut down and released while the
    // First it holds is still undisposed.
    root->Dispose();
    EXPECT_TRUE(child->IsDisposed());
    EXPECT_EQ(journal, (std::vector<std::string>{"Dispose Second", "~Second", "Dispose First", "~First"}));
    // A disposed scope refuses both new objects and new child scopes, including types it had
    // already built.
    EXPECT_THROW(root->Resolve<First>(), ObjectDisposedException);
    EXPECT_THROW(root->CreateScope(), ObjectDisposedException);
}

}  // namespace
