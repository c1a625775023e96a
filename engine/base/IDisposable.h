// Something that holds resources or subscriptions until it is disposed. `Dispose` is separate from
// destruction: containers and scopes call it at a chosen moment, and it must tolerate a second call.
#pragma once

namespace engine {

class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

}  // namespace engine
