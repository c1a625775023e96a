// Resolving a publisher or subscriber from code that includes only their own headers: the scope's
// broker family must still serve them (this file never includes the broker's header itself).
#include <gtest/gtest.h>

#include <memory>

#include "engine/di/Container.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/messaging/IPublisher.h"
#include "engine/messaging/ISubscriber.h"
#include "engine/messaging/MessageBrokerOptions.h"

namespace engine {
namespace {

struct OnlyHereMsg {
    int value = 0;
};

std::shared_ptr<Container> ScopeServingBrokers() {
    ContainerBuilder builder;
    builder.RegisterInstance(std::make_shared<MessageBrokerOptions>());
    builder.RegisterGenericFamily<MessageBrokerFamily>(Lifetime::Singleton);
    return builder.Build();
}

TEST(InterfaceOnlyResolveTest, ABrokerIsServedWhereOnlyTheInterfacesAreKnown) {
    auto scope = ScopeServingBrokers();
    int received = 0;
    auto subscription = scope->Resolve<ISubscriber<OnlyHereMsg>>()->Subscribe(
        [&](const OnlyHereMsg& message) { received = message.value; });
    scope->Resolve<IPublisher<OnlyHereMsg>>()->Publish({7});
    EXPECT_EQ(received, 7);
    subscription.Dispose();
}

}  // namespace
}  // namespace engine
