// Installers run from a scope's configure step: which ones run and in what order, a failing one,
// and the two message-broker installers in a root and a child scope.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectBuildScope.h"
#include "engine/core/Player.h"
#include "engine/di/LifetimeScope.h"
#include "engine/messaging/MessageBroker.h"
#include "engine/messaging/MessageBrokerRegistration.h"
#include "framework/di/ComponentInstaller.h"
#include "framework/di/MessageBrokerScopeInstaller.h"
#include "framework/di/MessageInstaller.h"
#include "framework/di/ScopeExtensions.h"

using namespace engine;
using framework::ComponentInstaller;
using framework::MessageBrokerScopeInstaller;
using framework::MessageInstaller;
using framework::ScopeExtensions;

namespace {

// Labels in the order the configure steps ran. It is shared by the tests here, so those that check
// it clear it first.
std::vector<std::string> order;

// Logs its label before it may throw, so a failing installer still shows up in the order list.
class NamedInstaller : public ComponentInstaller {
public:
    explicit NamedInstaller(std::string label, bool fail = false) : label_(std::move(label)), fail_(fail) {}
    void Configure(ContainerBuilder& builder) override {
        (void)builder;
        order.push_back(label_);
        if (fail_) {
            throw InvalidOperationException("installer " + label_ + " failed");
        }
    }

private:
    std::string label_;
    bool fail_;
};

// Adds another installer while it configures; the walk's list was taken before, so it never runs.
class GrowingInstaller : public ComponentInstaller {
public:
    void Configure(ContainerBuilder& builder) override {
        (void)builder;
        order.push_back("growing");
        GetGameObject().AddComponent<NamedInstaller>("added during configure");
    }
};

// A scope whose parent is set by the test: FindParent returns the field, and null makes it a root.
// The field has to be set before the scope builds, which is why child scopes here are created
// inside an ObjectBuildScope.
class InstallerScope : public LifetimeScope {
public:
    LifetimeScope* parentScope = nullptr;

protected:
    LifetimeScope* FindParent() override { return parentScope; }
    void Configure(ContainerBuilder& builder) override {
        // Installers run ahead of the scope's own registrations. If one throws, the line below is
        // not reached and the scope's entry is absent from the list.
        ScopeExtensions::RegisterComponentInstallers(*this, builder);
        order.push_back("scope's own registrations");
    }
};

struct LevelMsg {
    int level = 0;
};

// Keeps the options it was handed, so a test can tell by pointer whether they are the parent's
// instance or a fresh one.
class LevelMessagesInstaller : public MessageInstaller {
public:
    std::shared_ptr<MessageBrokerOptions> received;
    void ConfigureMessages(ContainerBuilder& builder,
                           const std::shared_ptr<MessageBrokerOptions>& options) override {
        received = options;
        RegisterMessageBroker<LevelMsg>(builder, *options);
    }
};

TEST(InstallerTest, InstallersRunInHierarchyOrderSkippingInactiveSubtrees) {
    order.clear();
    Player player;
    InstallerScope* scope = nullptr;
    {
        // Holds back the scope's build until the block ends. Without it the scope would build as
        // soon as it is added, before "own second" exists and before Inactive is switched off.
        ObjectBuildScope build;
        auto& root = GameObject::Create("Scope");
        auto& active = GameObject::Create("Active", &root);
        auto& inactive = GameObject::Create("Inactive", &root);
        auto& underInactive = GameObject::Create("UnderInactive", &inactive);
        auto& deep = GameObject::Create("Deep", &active);
        auto& later = GameObject::Create("Later", &root);

        deep.AddComponent<NamedInstaller>("deep");
        active.AddComponent<NamedInstaller>("active");
        // Only the component is disabled, not its object. The walk skips inactive objects but
        // still runs disabled installers, so this label is expected below.
        active.AddComponent<NamedInstaller>("disabled on active").SetEnabled(false);
        inactive.AddComponent<NamedInstaller>("inactive");
        underInactive.AddComponent<NamedInstaller>("under inactive");
        later.AddComponent<GrowingInstaller>();
        later.AddComponent<NamedInstaller>("later sibling");
        root.AddComponent<NamedInstaller>("own first");
        scope = &root.AddComponent<InstallerScope>();
        root.AddComponent<NamedInstaller>("own second");
        inactive.SetActive(false);
    }
    ASSERT_TRUE(scope->IsBuilt());
    // An object's own installers come first, in the order they were added, then its children depth
    // first. Active therefore gives its two labels before Deep, and Later follows once that branch
    // is done. Inactive and the object under it give nothing.
    EXPECT_EQ(order,
              (std::vector<std::string>{"own first", "own second", "active", "disabled on active", "deep",
                                        "growing", "later sibling", "scope's own registrations"}));
}

TEST(InstallerTest, AThrowingInstallerStopsTheRestAndFailsTheBuild) {
    order.clear();
    Player player;
    // The capture has to exist before the block below ends, because the failure is logged while
    // the scope builds there.
    LogCapture log;
    InstallerScope* scope = nullptr;
    {
        ObjectBuildScope build;
        auto& root = GameObject::Create("Scope");
        root.AddComponent<NamedInstaller>("first");
        root.AddComponent<NamedInstaller>("broken", true);
        GameObject::Create("Child", &root).AddComponent<NamedInstaller>("child");
        scope = &root.AddComponent<InstallerScope>();
    }
    // Neither "child" nor the scope's own entry is present: the exception ends the walk and the
    // rest of Configure with it.
    EXPECT_EQ(order, (std::vector<std::string>{"first", "broken"}));
    // The exception does not escape from the block that builds the scope. The failure shows only
    // as an unbuilt scope and a logged exception, so code using a scope must check IsBuilt.
    EXPECT_FALSE(scope->IsBuilt());
    EXPECT_TRUE(log.Contains(LogType::Exception, "installer broken failed"));
}

TEST(InstallerTest, MessageInstallerTakesDefaultsAtTheRootAndTheParentsOptionsBelowIt) {
    Player player;
    InstallerScope* root = nullptr;
    MessageBrokerScopeInstaller* brokers = nullptr;
    LevelMessagesInstaller* rootMessages = nullptr;
    {
        ObjectBuildScope build;
        auto& object = GameObject::Create("ApplicationScope");
        brokers = &object.AddComponent<MessageBrokerScopeInstaller>();
        // Three settings are moved off their defaults and the others left alone, so the checks
        // below cover both the values carried over and the defaults that remain.
        brokers->options.handlingSubscribeDisposedPolicy = HandlingSubscribeDisposedPolicy::Throw;
        brokers->options.requestHandlerLifetime = InstanceLifetime::Transient;
        brokers->options.enableCaptureStackTrace = true;
        rootMessages = &object.AddComponent<LevelMessagesInstaller>();
        root = &object.AddComponent<InstallerScope>();
    }
    ASSERT_TRUE(root->IsBuilt());
    auto rootOptions = root->GetContainer()->Resolve<MessageBrokerOptions>();
    EXPECT_EQ(rootOptions->handlingSubscribeDisposedPolicy, HandlingSubscribeDisposedPolicy::Throw);
    EXPECT_EQ(rootOptions->requestHandlerLifetime, InstanceLifetime::Transient);
    EXPECT_TRUE(rootOptions->enableCaptureStackTrace);
    EXPECT_EQ(rootOptions->instanceLifetime, InstanceLifetime::Singleton);
    EXPECT_EQ(rootOptions->defaultAsyncPublishStrategy, AsyncPublishStrategy::Parallel);
    // At the root the message installer got fresh defaults, not the root's own options.
    ASSERT_NE(rootMessages->received, nullptr);
    EXPECT_NE(rootMessages->received, rootOptions);
    // The root's own policy was set to Throw, so seeing Ignore here proves that the installer was
    // given default options.
    EXPECT_EQ(rootMessages->received->handlingSubscribeDisposedPolicy,
              HandlingSubscribeDisposedPolicy::Ignore);

    InstallerScope* child = nullptr;
    LevelMessagesInstaller* childMessages = nullptr;
    {
        ObjectBuildScope build;
        auto& object = GameObject::Create("CoreGameplayScope");
        childMessages = &GameObject::Create("Messages", &object).AddComponent<LevelMessagesInstaller>();
        child = &object.AddComponent<InstallerScope>();
        // The parent is set after the scope is added but before the block ends, in time for the
        // build to ask FindParent for it.
        child->parentScope = root;
    }
    ASSERT_TRUE(child->IsBuilt());
    // This compares pointers: below a root the installer gets the very instance that the parent's
    // container resolves, not a copy with equal values.
    EXPECT_EQ(childMessages->received, rootOptions);
    // The child's own broker follows the parent's settings and is not the parent's broker.
    auto childBroker = child->GetContainer()->Resolve<IPublisher<LevelMsg>>();
    EXPECT_NE(childBroker, root->GetContainer()->Resolve<IPublisher<LevelMsg>>());
}

TEST(InstallerTest, MessageInstallerFailsOffAScopeOrWithoutParentOptions) {
    Player player;
    auto& loose = GameObject::Create("Loose").AddComponent<LevelMessagesInstaller>();
    ContainerBuilder builder;
    // Configure is called by hand on an object that has no scope, so there is nowhere to look for
    // options and it throws straight to the caller.
    EXPECT_THROW(loose.Configure(builder), InvalidOperationException);

    LogCapture log;
    // Added outside an ObjectBuildScope, so it builds at once. It has no broker installer, which
    // leaves its container without MessageBrokerOptions.
    auto& bare = GameObject::Create("BareRoot").AddComponent<InstallerScope>();
    // The parent must have built properly, otherwise the child's failure below could come from a
    // broken parent and not from the missing options.
    ASSERT_TRUE(bare.IsBuilt());
    InstallerScope* child = nullptr;
    {
        ObjectBuildScope build;
        auto& object = GameObject::Create("Child");
        object.AddComponent<LevelMessagesInstaller>();
        child = &object.AddComponent<InstallerScope>();
        child->parentScope = &bare;
    }
    // Unlike the direct call above, the same kind of failure inside a scope's build is logged and
    // leaves the scope unbuilt.
    EXPECT_FALSE(child->IsBuilt());
    EXPECT_TRUE(log.Contains(LogType::Exception, "MessageBrokerOptions"));
}

}  // namespace
