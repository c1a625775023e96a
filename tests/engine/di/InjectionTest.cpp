// Method injection of objects the container does not own, activation of classes chosen at run
// time, and declared type names.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Exceptions.h"
#include "engine/base/TypeName.h"
#include "engine/di/Container.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/ResolutionException.h"
#include "engine/di/TypeDescriptor.h"

using namespace engine;

namespace {

// Checks how a container fills objects it did not create and how it activates classes picked at
// run time. Small service interfaces are registered as singletons, so a test can prove where a
// dependency came from by comparing pointers with what the container resolves. Views receive
// services through Construct, while actions receive them through their declared constructor. The
// last test covers the type names that error messages and lookups by name rely on.
struct IHealth {
    ENGINE_TYPE_NAME(IHealth)
    virtual ~IHealth() = default;
};
struct Health : IHealth {};
struct IScore {
    ENGINE_TYPE_NAME(IScore)
    virtual ~IScore() = default;
};
struct Score : IScore {};

// A scene-component stand-in: built by its owner, filled by the container.
struct ViewBase : IInjectable {
    ENGINE_TYPE_NAME(ViewBase)
    ENGINE_INJECT_CONSTRUCT(IHealth)
    void Construct(std::shared_ptr<IHealth> value) { health = std::move(value); }
    std::shared_ptr<IHealth> health;
    std::shared_ptr<IScore> score;
};
// This Construct hides the one in ViewBase and does not call it, so it has to set health as well
// as score.
struct ScoreView : ViewBase {
    ENGINE_TYPE_NAME(ScoreView)
    ENGINE_INJECT_CONSTRUCT(IHealth, IScore)
    void Construct(std::shared_ptr<IHealth> h, std::shared_ptr<IScore> s) {
        health = std::move(h);
        score = std::move(s);
    }
};
// Injected by its own type only, without the virtual hook.
struct PlainView {
    using InjectConstruct = engine::Inject<IScore>;
    void Construct(std::shared_ptr<IScore> s) { score = std::move(s); }
    std::shared_ptr<IScore> score;
};

struct IAction {
    ENGINE_TYPE_NAME(IAction)
    virtual ~IAction() = default;
};
// Counts constructor runs across tests, so a test that reads it must set it to zero first.
int constructed = 0;
struct ShowFinger : IAction {
    ENGINE_TYPE_NAME(ShowFinger)
    using Inject = engine::Inject<IHealth>;
    // The parameter hides the member of the same name: the initializer moves from the parameter
    // into the member.
    explicit ShowFinger(std::shared_ptr<IHealth> health) : health(std::move(health)) { ++constructed; }
    // Never used: only the declared constructor is.
    ShowFinger(std::shared_ptr<IHealth> health, std::shared_ptr<IScore>) : ShowFinger(std::move(health)) {
        // Fails the running test if activation ever picks this longer constructor over the one
        // named by Inject.
        ADD_FAILURE();
    }
    std::shared_ptr<IHealth> health;
};
struct Parameterless : IAction {
    ENGINE_TYPE_NAME(Parameterless)
};
// Has no IAction base, so activating it as an IAction can only fail at the cast.
struct NotAnAction {
    ENGINE_TYPE_NAME(NotAnAction)
    NotAnAction() { ++constructed; }
};
// Needs an int and declares no Inject list, so activation has no constructor it may use.
struct Undeclared {
    ENGINE_TYPE_NAME(Undeclared)
    explicit Undeclared(int) {}
};
struct IAbstract {
    virtual ~IAbstract() = default;
    virtual void Run() = 0;
};
// Makes the class reachable through TypeFactoryRegistry by the string "ShowFinger", which the
// activation test looks up.
ENGINE_REGISTER_TYPE(ShowFinger);

// Both services are singletons, so repeated resolves return the same pointer and the equality
// checks in the tests mean something.
std::shared_ptr<Container> Services() {
    ContainerBuilder builder;
    builder.Register<Health>(Lifetime::Singleton).As<IHealth>();
    builder.Register<Score>(Lifetime::Singleton).As<IScore>();
    return builder.Build();
}

TEST(InjectionTest, FillsConstructOfTheRuntimeClass) {
    auto container = Services();
    ScoreView view;
    ViewBase& asBase = view;
    // The static type here is ViewBase, whose own Construct sets only health. A filled score
    // therefore proves that the runtime class was used.
    container->Inject(asBase);
    EXPECT_EQ(view.health, container->Resolve<IHealth>());
    EXPECT_EQ(view.score, container->Resolve<IScore>());

    PlainView plain;
    container->Inject(plain);
    EXPECT_EQ(plain.score, container->Resolve<IScore>());
}

TEST(InjectionTest, RegisteredComponentsAreInjectedAtBuildAndServedUnowned) {
    ScoreView view;
    ContainerBuilder builder;
    builder.Register<Health>(Lifetime::Singleton).As<IHealth>();
    builder.Register<Score>(Lifetime::Singleton).As<IScore>();
    // The container only refers to this stack object. The view is declared before the container,
    // so it also outlives it.
    builder.RegisterComponent(view).As<ViewBase>();
    auto container = builder.Build();
    EXPECT_NE(view.score, nullptr);
    EXPECT_EQ(container->Resolve<ViewBase>().get(), &view);
    container->Dispose();
    // The view is still usable after the container's disposal, and it keeps its own shared
    // references until they are reset here.
    view.health.reset();
    view.score.reset();
}

TEST(InjectionTest, ActivatesByTheDeclaredConstructorAsTheRequestedBase) {
    auto container = Services();
    const TypeDescriptor* byName = TypeFactoryRegistry::Find("ShowFinger");
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(byName->type, std::type_index(typeid(ShowFinger)));
    auto action = ActivateInstance<IAction>(*container, *byName);
    ASSERT_NE(dynamic_cast<ShowFinger*>(action.get()), nullptr);
    // The static_cast is valid because the assertion above has already established the runtime
    // class.
    EXPECT_EQ(static_cast<ShowFinger&>(*action).health, container->Resolve<IHealth>());
    EXPECT_NE(ActivateInstance<IAction>(*container, *byName), action);  // nothing is kept
}

TEST(InjectionTest, ParameterlessClassNeverTouchesTheContainer) {
    auto container = Services();
    container->Dispose();  // any resolution would now throw
    EXPECT_NE(ActivateInstance<IAction>(*container, TypeDescriptor::Of<Parameterless>()), nullptr);
    // ShowFinger needs an IHealth, so its activation has to ask the disposed container and throws.
    EXPECT_THROW(ActivateInstance<ShowFinger>(*container), ObjectDisposedException);
}

TEST(InjectionTest, ActivationErrors) {
    auto container = Services();
    constructed = 0;
    try {
        ActivateInstance<IAction>(*container, TypeDescriptor::Of<NotAnAction>());
        ADD_FAILURE() << "expected a cast error";
    } catch (const InvalidCastException& error) {
        EXPECT_EQ(error.Message(), "Unable to cast object of type 'NotAnAction' to type 'IAction'.");
    }
    // The object was built once before the cast failed, so a failed activation can still run the
    // constructor of the wrong class.
    EXPECT_EQ(constructed, 1);

    try {
        ActivateInstance<Undeclared>(*container);
        ADD_FAILURE() << "expected a resolution error";
    } catch (const ResolutionException& error) {
        EXPECT_EQ(error.Message(),
                  "Failed to activate 'Undeclared': it declares no constructor for injection");
    }
    // Activating an abstract class still compiles; the failure is reported at run time as a
    // ResolutionException.
    EXPECT_THROW(ActivateInstance<IAbstract>(*container), ResolutionException);
}

namespace names {
struct Unnamed {};
struct NamedDerived : ViewBase {};
template <class T>
struct Box {
    ENGINE_TYPE_NAME(Box)
};
}  // namespace names

TEST(TypeNameTest, DeclaredNamesFallbacksAndRuntimeClasses) {
    EXPECT_EQ(TypeNameOf<ScoreView>(), "ScoreView");
    EXPECT_EQ(TypeNameOf<const ScoreView>(), "ScoreView");
    // The declared name leaves out the template argument and the namespace.
    EXPECT_EQ(TypeNameOf<names::Box<int>>(), "Box");
    EXPECT_EQ(TypeNameOf<names::Unnamed>(), "Unnamed");
    // A derived class without its own declaration does not take its base's name.
    EXPECT_EQ(TypeNameOf<names::NamedDerived>(), "NamedDerived");

    ScoreView view;
    const ViewBase& base = view;
    EXPECT_EQ(RuntimeTypeNameOf(base), "ScoreView");
    // ViewBase is polymorphic, so typeid on the reference yields the runtime class, ScoreView, and
    // not the static type.
    EXPECT_EQ(TypeNames::Find(typeid(base)), "ScoreView");
    EXPECT_EQ(TypeNames::Find(typeid(names::Box<long>)), "");
}

}  // namespace
