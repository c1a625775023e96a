// Settings shared by the message brokers of a scope. The object is registered in the scope that
// sets its brokers up, so a child scope resolves the very same instance from its parent.
//
// Only the subscription policy and the instance lifetime change what the brokers do here: this
// engine's brokers deliver synchronously and record no stack traces, and it has no request
// handlers; those fields are carried so authored settings round-trip unchanged.
#pragma once

#include "engine/base/TypeName.h"

namespace engine {

enum class AsyncPublishStrategy { Parallel = 0, Sequential = 1 };

enum class HandlingSubscribeDisposedPolicy { Ignore = 0, Throw = 1 };

enum class InstanceLifetime { Singleton = 0, Scoped = 1, Transient = 2 };

class MessageBrokerOptions {
    ENGINE_TYPE_NAME(MessageBrokerOptions)
    AsyncPublishStrategy defaultAsyncPublishStrategy = AsyncPublishStrategy::Parallel;
    bool enableCaptureStackTrace = false;
    // What subscribing to a disposed broker does: nothing (an empty subscription) or throw.
    HandlingSubscribeDisposedPolicy handlingSubscribeDisposedPolicy = HandlingSubscribeDisposedPolicy::Ignore;
    // Lifetime of the broker objects in the container.
    InstanceLifetime instanceLifetime = InstanceLifetime::Singleton;
    InstanceLifetime requestHandlerLifetime = InstanceLifetime::Scoped;
};

}  // namespace engine
