// Delivery order and re-entrancy of the typed broker, and how scopes share brokers.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/di/Container.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/messaging/MessageBrokerRegistration.h"

using namespace engine;

namespace {

// Exercises a typed message broker alone and then as served by container scopes. Publish calls the
// handlers directly and in subscription order, so the tests log each call and compare the whole
// sequence, including when a handler changes the list, publishes again or throws. The scope tests
// then show when a parent and a child container share one broker and when each has its own. Both
// message types hold a single int, used to tell deliveries apart.
struct EndLevelMsg {
    int result;
};
struct PreEndLevelMsg {
    int result;
};

// The policy only matters for a Subscribe made after the broker is disposed.
std::shared_ptr<MessageBroker<EndLevelMsg>> NewBroker(
    HandlingSubscribeDisposedPolicy policy = HandlingSubscribeDisposedPolicy::Ignore) {
    auto options = std::make_shared<MessageBrokerOptions>();
    options->handlingSubscribeDisposedPolicy = policy;
    return std::make_shared<MessageBroker<EndLevelMsg>>(options);
}

TEST(MessageBrokerTest, DeliversSynchronouslyInSubscriptionOrder) {
    auto broker = NewBroker();
    std::vector<std::string> log;
    auto a = broker->Subscribe([&](const EndLevelMsg& m) { log.push_back("a" + std::to_string(m.result)); });
    auto b = broker->Subscribe([&](const EndLevelMsg& m) { log.push_back("b" + std::to_string(m.result)); });
    auto c = broker->Subscribe([&](const EndLevelMsg& m) { log.push_back("c" + std::to_string(m.result)); });
    broker->Publish({1});
    // Disposing the handle removes just that handler; the others keep their relative order.
    b.Dispose();
    broker->Publish({2});
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "c1", "a2", "c2"}));
}

// Three subscribers "a", "b", "c"; the action runs inside "b" during the first message only.
TEST(MessageBrokerTest, SubscribersMayChangeTheListWhileItIsDelivered) {
    // The action gets the broker, the subscription handles and the log. The handles are in
    // subscription order, so subs[0] is "a", subs[1] is "b" and subs[2] is "c".
    struct Case {
        const char* name;
        std::function<void(MessageBroker<EndLevelMsg>&, std::vector<Disposable>&, std::vector<std::string>&)>
            insideB;
        std::vector<std::string> expected;
    };
    // A removal takes effect at once for handlers not yet reached: with "c" removed inside "b", c1
    // never appears. Removing "a" comes too late for a1 and shows only in the second message. A
    // nested publish is delivered in full before the outer one goes on, so a9, b9 and c9 come
    // ahead of c1.
    const std::vector<Case> cases = {
        {"unsubscribes itself",
         [](auto&, auto& subs, auto&) { subs[1].Dispose(); },
         {"a1", "b1", "c1", "a2", "c2"}},
        {"unsubscribes one not yet called",
         [](auto&, auto& subs, auto&) { subs[2].Dispose(); },
         {"a1", "b1", "a2", "b2"}},
        {"unsubscribes one already called",
         [](auto&, auto& subs, auto&) { subs[0].Dispose(); },
         {"a1", "b1", "c1", "b2", "c2"}},
        {"subscribes a new handler",
         [](auto& broker, auto& subs, auto& log) {
             // A handler added during a delivery waits for the next one, so "d" misses message 1
             // and first appears as d2.
             subs.push_back(broker.Subscribe(
                 [&log](const EndLevelMsg& m) { log.push_back("d" + std::to_string(m.result)); }));
         },
         {"a1", "b1", "c1", "a2", "b2", "c2", "d2"}},
        {"publishes the same type again",
         [](auto& broker, auto&, auto&) { broker.Publish({9}); },
         {"a1", "b1", "a9", "b9", "c9", "c1", "a2", "b2", "c2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto broker = NewBroker();
        std::vector<std::string> log;
        std::vector<Disposable> subs;
        bool acted = false;
        subs.push_back(
            broker->Subscribe([&](const EndLevelMsg& m) { log.push_back("a" + std::to_string(m.result)); }));
        subs.push_back(broker->Subscribe([&](const EndLevelMsg& m) {
            log.push_back("b" + std::to_string(m.result));
            if (!acted) {
                // Set before the action runs, because the case that publishes again re-enters this
                // handler. Setting it afterwards would make that case recurse without end.
                acted = true;
                c.insideB(*broker, subs, log);
            }
        }));
        subs.push_back(
            broker->Subscribe([&](const EndLevelMsg& m) { log.push_back("c" + std::to_string(m.result)); }));
        broker->Publish({1});
        broker->Publish({2});
        EXPECT_EQ(log, c.expected);
    }
}

TEST(MessageBrokerTest, HandlerMayPublishAnotherTypeAndErrorsReachThePublisher) {
    auto options = std::make_shared<MessageBrokerOptions>();
    MessageBroker<PreEndLevelMsg> pre(options);
    MessageBroker<EndLevelMsg> end(options);
    std::vector<std::string> log;
    auto first = pre.Subscribe([&](const PreEndLevelMsg& m) {
        log.push_back("pre");
        // Runs the other broker's handlers to completion before returning, which is why "end"
        // lands between "pre" and "pre done".
        end.Publish({m.result});
        log.push_back("pre done");
    });
    auto second = end.Subscribe([&](const EndLevelMsg&) { log.push_back("end"); });
    pre.Publish({0});
    EXPECT_EQ(log, (std::vector<std::string>{"pre", "end", "pre done"}));

    // A throwing handler stops that delivery only; the list stays consistent.
    Disposable throwing;
    // The handle is declared beforehand so that the lambda can capture it by reference and dispose
    // its own subscription.
    throwing = end.Subscribe([&](const EndLevelMsg&) {
        // Unsubscribing just before the throw means the removal has to survive a delivery that is
        // cut short by an exception.
        throwing.Dispose();
        throw std::runtime_error("handler failed");
    });
    EXPECT_THROW(end.Publish({1}), std::runtime_error);
    // Drops the "end" entry from message 1, which the earlier subscriber had received before the
    // exception.
    log.clear();
    end.Publish({2});
    EXPECT_EQ(log, std::vector<std::string>{"end"});
    // Only the earlier subscriber is left, so the removal made during the failed delivery did take
    // effect.
    EXPECT_EQ(end.SubscriberCount(), 1u);
}

TEST(MessageBrokerTest, SubscribingToADisposedBrokerFollowsThePolicy) {
    auto ignoring = NewBroker(HandlingSubscribeDisposedPolicy::Ignore);
    int calls = 0;
    auto kept = ignoring->Subscribe([&](const EndLevelMsg&) { ++calls; });
    ignoring->Dispose();
    // Publishing to a disposed broker is quietly ignored, and the handler subscribed earlier is
    // not called.
    ignoring->Publish({1});
    auto late = ignoring->Subscribe([&](const EndLevelMsg&) { ++calls; });
    // Under Ignore the caller still gets a handle, but one that is already disposed and stands for
    // no subscription.
    EXPECT_TRUE(late.IsDisposed());
    ignoring->Publish({2});
    EXPECT_EQ(calls, 0);

    auto throwing = NewBroker(HandlingSubscribeDisposedPolicy::Throw);
    throwing->Dispose();
    EXPECT_THROW((void)throwing->Subscribe([](const EndLevelMsg&) {}), ObjectDisposedException);
}

TEST(MessageBrokerScopeTest, ScopeServesEveryMessageTypeAndChildrenShareSingletonBrokers) {
    ContainerBuilder builder;
    auto options = RegisterMessageBrokers(builder);
    // Only EndLevelMsg is registered by type. PreEndLevelMsg is left to the general registration,
    // so the test covers both routes.
    RegisterMessageBroker<EndLevelMsg>(builder, *options);
    auto root = builder.Build();
    auto game = root->CreateScope();

    EXPECT_EQ(game->Resolve<MessageBrokerOptions>(), options);
    std::vector<int> received;
    auto end = game->Resolve<ISubscriber<EndLevelMsg>>()->Subscribe(
        [&](const EndLevelMsg& m) { received.push_back(m.result); });
    // Adds 10 so that the two message types can be told apart in one list: result 2 arrives as 12.
    auto pre = game->Resolve<ISubscriber<PreEndLevelMsg>>()->Subscribe(
        [&](const PreEndLevelMsg& m) { received.push_back(10 + m.result); });
    root->Resolve<IPublisher<EndLevelMsg>>()->Publish({1});
    root->Resolve<IPublisher<PreEndLevelMsg>>()->Publish({2});  // never registered by type
    EXPECT_EQ(received, (std::vector<int>{1, 12}));
    // The pointers have different static types, so plain addresses are compared. This holds only
    // while the IPublisher part of the broker starts at the broker's own address.
    EXPECT_EQ(static_cast<void*>(root->Resolve<MessageBroker<PreEndLevelMsg>>().get()),
              static_cast<void*>(game->Resolve<IPublisher<PreEndLevelMsg>>().get()));

    // The end of the scope disposes its brokers: nothing is delivered any more.
    auto publisher = root->Resolve<IPublisher<EndLevelMsg>>();
    // The publisher was resolved beforehand, and its shared pointer is still valid after the
    // disposal. Message 3 then reaches no one and the count stays at 2.
    root->Dispose();
    publisher->Publish({3});
    EXPECT_EQ(received.size(), 2u);
}

TEST(MessageBrokerScopeTest, ChildBrokersFollowTheirRegistrationAndLifetime) {
    // Each case fixes the lifetime of the brokers, whether the child registers the message type
    // itself, and whether a message published at the root should reach a subscriber in the child.
    struct Case {
        const char* name;
        InstanceLifetime lifetime;
        bool childRegistersType;
        bool rootReachesChild;
    };
    // With a singleton family the child uses the root's broker. A scoped family, or a registration
    // in the child, gives the child a broker of its own.
    for (const Case& c : {Case{"singleton family", InstanceLifetime::Singleton, false, true},
                          Case{"scoped family", InstanceLifetime::Scoped, false, false},
                          Case{"child registers its own", InstanceLifetime::Singleton, true, false}}) {
        SCOPED_TRACE(c.name);
        ContainerBuilder builder;
        RegisterMessageBrokers(builder, [&](MessageBrokerOptions& o) { o.instanceLifetime = c.lifetime; });
        auto root = builder.Build();
        auto game = root->CreateScope([&](ContainerBuilder& child) {
            if (c.childRegistersType) {
                // Passes the root's options to the child's registration, so the child's broker is
                // set up from the same settings.
                RegisterMessageBroker<EndLevelMsg>(child, *root->Resolve<MessageBrokerOptions>());
            }
        });
        int received = 0;
        auto sub =
            game->Resolve<ISubscriber<EndLevelMsg>>()->Subscribe([&](const EndLevelMsg&) { ++received; });
        root->Resolve<IPublisher<EndLevelMsg>>()->Publish({0});
        game->Resolve<IPublisher<EndLevelMsg>>()->Publish({0});
        // The child's own message always arrives, which gives 1. The root's message adds a second
        // only when both scopes share the broker.
        EXPECT_EQ(received, c.rootReachesChild ? 2 : 1);
    }
}

}  // namespace
