// Resolution, ownership and the entry-point hooks of one scope.
#include "engine/di/Container.h"

#include <algorithm>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/ResolutionException.h"

namespace engine {

namespace {

// The registrations being built right now, outermost first; shared by every container, since a
// child's resolution may build a parent's singleton. Main thread only.
struct Frame {
    const Registration* registration;
    // Part of the identity of a build: the same registration under construction in two containers
    // is not a cycle.
    const Container* container;
};
std::vector<Frame>& BuildStack() {
    static std::vector<Frame> stack;
    return stack;
}

// Copies the names, since an exception carrying them outlives the frames, which unwind as it
// propagates.
std::vector<std::string> ChainNames() {
    std::vector<std::string> names;
    for (const auto& frame : BuildStack()) {
        names.emplace_back(frame.registration->implementationName);
    }
    return names;
}

std::string Join(const std::vector<std::string>& names, std::string_view separator) {
    std::string text;
    for (const auto& name : names) {
        if (!text.empty()) {
            text += separator;
        }
        text += name;
    }
    return text;
}

// Must run while the requesting builds are still on the stack. If A is building B and B asks for
// an unregistered C, the message ends in "(required by A -> B)"; a direct request has no such
// part.
[[noreturn]] void ThrowMissing(const ResolveRequest& request) {
    auto chain = ChainNames();
    std::string message = "Failed to resolve '" + std::string(request.name) + "': it is not registered";
    if (!chain.empty()) {
        message += " (required by " + Join(chain, " -> ") + ")";
    }
    throw ResolutionException(std::move(message), request.type, std::move(chain));
}

// Scope guard that marks a registration as under construction. The cycle check comes before the
// push because a throwing constructor runs no destructor, so a refused build leaves the stack as
// it was.
class BuildFrame {
public:
    BuildFrame(const Registration& registration, const Container& container) {
        auto& stack = BuildStack();
        auto it = std::find_if(stack.begin(), stack.end(), [&](const Frame& frame) {
            return frame.registration == &registration && frame.container == &container;
        });
        if (it != stack.end()) {
            std::vector<std::string> cycle;
            // Starts at the earlier build of the same registration, leaving out what led to it:
            // with Main, A, B on the stack, a new request for A reports "A -> B -> A".
            for (; it != stack.end(); ++it) {
                cycle.emplace_back(it->registration->implementationName);
            }
            cycle.emplace_back(registration.implementationName);
            throw ResolutionException("Failed to resolve '" + std::string(registration.implementationName) +
                                          "': circular dependency " + Join(cycle, " -> "),
                                      registration.implementation, ChainNames());
        }
        stack.push_back({&registration, &container});
    }
    ~BuildFrame() { BuildStack().pop_back(); }
    BuildFrame(const BuildFrame&) = delete;
    BuildFrame& operator=(const BuildFrame&) = delete;
};

// Keeps a failing hook from stopping those after it. Exceptions not derived from std::exception
// still propagate.
template <class Hook>
void RunGuarded(Hook&& hook) {
    try {
        hook();
    } catch (const std::exception& error) {
        Log::Exception(error);
    }
}

}  // namespace

Container::Container(std::shared_ptr<Container> parent) : parent_(std::move(parent)) {}

Container::~Container() {
    Dispose();
}

// Order matters here: bindings first so that anything can be resolved, then injection, build
// callbacks, creation of entry points, Initialize, and the frame hooks last, once nothing can fail
// half-built.
void Container::Activate(std::vector<std::shared_ptr<Registration>> registrations,
                         std::vector<std::pair<std::type_index, Lifetime>> families,
                         std::vector<std::function<void(IObjectResolver&)>> buildCallbacks) {
    registrations_ = std::move(registrations);
    for (const auto& registration : registrations_) {
        // A registration that names no service is resolvable under its own type.
        if (registration->services.empty()) {
            registration->services.push_back(registration->self);
        }
        for (const auto& service : registration->services) {
            // Registration order is kept: Find takes the last binding, ResolveAllRaw returns them
            // all in this order.
            byType_[service.type].push_back({registration, service.cast});
        }
    }
    for (const auto& [family, lifetime] : families) {
        families_[family] = lifetime;
    }

    try {
        for (const auto& registration : registrations_) {
            // Ready-made instances are adopted before anything is created, so disposal in reverse
            // order reaches them last. Those with an inject step are not adopted.
            if (registration->instance && !registration->inject && registration->asDisposable) {
                owned_.push_back(
                    {registration->instance, registration->asDisposable(registration->instance.get())});
            }
        }
        for (const auto& registration : registrations_) {
            if (registration->inject) {
                registration->inject(registration->instance.get(), *this);
            }
        }
        for (const auto& callback : buildCallbacks) {
            callback(*this);
        }

        for (const auto& registration : registrations_) {
            // Filled at the first matching service and reused for the rest, so a transient that is
            // both startable and tickable is still one object.
            std::shared_ptr<void> object;
            for (const auto& service : registration->services) {
                auto add = [&](auto& list, std::type_index type) {
                    using Pointer = typename std::remove_reference_t<decltype(list)>::value_type;
                    if (service.type != type) {
                        return;
                    }
                    if (!object) {
                        object = InstanceOf(*registration, *this);
                        // The lists below hold raw pointers; this reference keeps the object alive
                        // for them.
                        entryPoints_.push_back(object);
                    }
                    // The cast yields the address of the interface within the object, and the type
                    // test above makes the static_cast from void* valid.
                    list.push_back(static_cast<Pointer>(service.cast(object.get())));
                };
                add(initializables_, typeid(IInitializable));
                add(startables_, typeid(IStartable));
                add(tickables_, typeid(ITickable));
                add(lateTickables_, typeid(ILateTickable));
            }
        }
        // Runs only after every entry point exists. An exception here is not logged but fails the
        // whole activation.
        for (auto* initializable : initializables_) {
            initializable->Initialize();
        }
    } catch (...) {
        // Objects already made get their Dispose before the caller sees the exception.
        Dispose();
        throw;
    }

    // Both hooks are added even if only late tickables exist, because RunUpdate sets the flag that
    // RunLateUpdate waits for.
    if (!startables_.empty() || !tickables_.empty() || !lateTickables_.empty()) {
        // A weak pointer keeps the loop from prolonging the container's life; the lock in the hook
        // holds it for the length of the call.
        std::weak_ptr<Container> weak = weak_from_this();
        updateHook_ = PlayerLoop::Add(LoopPhase::Update, LoopSlot::EntryPoints, [weak] {
            if (auto self = weak.lock()) {
                self->RunUpdate();
            }
        });
        lateUpdateHook_ = PlayerLoop::Add(LoopPhase::LateUpdate, LoopSlot::EntryPoints, [weak] {
            if (auto self = weak.lock()) {
                self->RunLateUpdate();
            }
        });
        hooked_ = true;
    }
}

// The lists are walked by index: a hook may dispose the container, which empties them.
void Container::RunUpdate() {
    if (!started_) {
        // Set before the calls, so a Start that throws is not repeated next frame.
        started_ = true;
        for (std::size_t i = 0; i < startables_.size(); ++i) {
            RunGuarded([startable = startables_[i]] { startable->Start(); });
        }
    }
    for (std::size_t i = 0; i < tickables_.size(); ++i) {
        RunGuarded([tickable = tickables_[i]] { tickable->Tick(); });
    }
}

void Container::RunLateUpdate() {
    // Late ticks wait for the first update, so none precedes Start.
    if (!started_) {
        return;
    }
    for (std::size_t i = 0; i < lateTickables_.size(); ++i) {
        RunGuarded([tickable = lateTickables_[i]] { tickable->LateTick(); });
    }
}

void Container::ThrowIfDisposed() const {
    if (disposed_) {
        throw ObjectDisposedException("Container");
    }
}

std::shared_ptr<void> Container::SelfHandle() {
    // The aliasing constructor with an empty owner gives a non-null pointer that owns nothing, so
    // an object storing its resolver forms no ownership cycle; it must not use the handle after
    // the container is gone. The cast comes first because the void pointer has to be the
    // interface's address.
    return std::shared_ptr<void>(std::shared_ptr<void>(), static_cast<IObjectResolver*>(this));
}

// The nearest scope wins, and within a scope an explicit binding beats a generic family.
bool Container::Find(const ResolveRequest& request, Found& found) {
    for (Container* scope = this; scope != nullptr; scope = scope->parent_.get()) {
        if (auto it = scope->byType_.find(request.type); it != scope->byType_.end() && !it->second.empty()) {
            const auto& binding = it->second.back();
            found = {scope, binding.registration.get(), binding.cast};
            return true;
        }
        if (request.generic != nullptr) {
            if (auto family = scope->families_.find(request.generic->family);
                family != scope->families_.end()) {
                // One registration per requested type is kept, because its address is the key in
                // shared_; a fresh one per request would make a new singleton each time.
                auto& slot = scope->genericRegistrations_[request.type];
                if (!slot) {
                    slot = std::make_shared<Registration>();
                    slot->implementation = request.type;
                    slot->implementationName = request.name;
                    slot->lifetime = family->second;
                    slot->factory = request.generic->create;
                    slot->asDisposable = request.generic->asDisposable;
                }
                found = {scope, slot.get(), [](void* object) { return object; }};
                return true;
            }
        }
    }
    return false;
}

std::shared_ptr<void> Container::Serve(const Found& found) {
    auto object = InstanceOf(*found.registration, *found.owner);
    void* service = found.cast(object.get());
    // Shares ownership of the whole object while pointing at the requested service within it.
    return std::shared_ptr<void>(std::move(object), service);
}

// The owner is the scope holding the registration, this is the scope asked. A singleton is built
// in the owner, so its dependencies resolve there and not from a shorter-lived child; scoped and
// transient objects are built here.
std::shared_ptr<void> Container::InstanceOf(const Registration& registration, Container& owner) {
    if (registration.instance) {
        return registration.instance;
    }
    switch (registration.lifetime) {
        case Lifetime::Singleton:
            return owner.Shared(registration);
        case Lifetime::Scoped:
            return Shared(registration);
        case Lifetime::Transient:
            break;
    }
    return Create(registration);
}

std::shared_ptr<void> Container::Shared(const Registration& registration) {
    ThrowIfDisposed();
    if (auto it = shared_.find(&registration); it != shared_.end()) {
        return it->second;
    }
    auto object = Create(registration);
    shared_.emplace(&registration, object);
    IDisposable* disposable = registration.asDisposable ? registration.asDisposable(object.get()) : nullptr;
    // Recorded after the factory returns, so shared dependencies made on the way come earlier: if
    // A needs B, the list is B, A and disposal runs A, then B.
    owned_.push_back({object, disposable});
    return object;
}

std::shared_ptr<void> Container::Create(const Registration& registration) {
    ThrowIfDisposed();
    // Has to stay alive through the factory call, which may resolve further types and come back
    // here.
    BuildFrame frame(registration, *this);
    return registration.factory(*this);
}

std::shared_ptr<void> Container::ResolveRaw(const ResolveRequest& request) {
    auto object = TryResolveRaw(request);
    if (!object) {
        ThrowMissing(request);
    }
    return object;
}

// Null stands for a type that isn't registered; exceptions from building a registered one still
// reach the caller.
std::shared_ptr<void> Container::TryResolveRaw(const ResolveRequest& request) {
    ThrowIfDisposed();
    if (request.type == typeid(IObjectResolver)) {
        return SelfHandle();
    }
    Found found;
    if (!Find(request, found)) {
        return nullptr;
    }
    return Serve(found);
}

// The nearest scope with a binding supplies the whole list; parents are not merged in. With one
// binding in the child and three in the parent, the child returns one. Generic families are not
// consulted.
std::vector<std::shared_ptr<void>> Container::ResolveAllRaw(const ResolveRequest& request) {
    ThrowIfDisposed();
    std::vector<std::shared_ptr<void>> result;
    for (Container* scope = this; scope != nullptr; scope = scope->parent_.get()) {
        auto it = scope->byType_.find(request.type);
        if (it == scope->byType_.end() || it->second.empty()) {
            continue;
        }
        result.reserve(it->second.size());
        for (const auto& binding : it->second) {
            result.push_back(Serve({scope, binding.registration.get(), binding.cast}));
        }
        break;
    }
    return result;
}

std::shared_ptr<Container> Container::CreateScope(const std::function<void(ContainerBuilder&)>& configure) {
    // Needs this container to be held by a shared_ptr; the child's link then keeps it alive.
    ContainerBuilder builder(shared_from_this());
    if (configure) {
        configure(builder);
    }
    return builder.Build();
}

void Container::Dispose() {
    if (disposed_) {
        return;
    }
    // Set first, so a nested Dispose returns at once and objects being disposed can no longer
    // resolve from here.
    disposed_ = true;
    if (hooked_) {
        PlayerLoop::Remove(updateHook_);
        PlayerLoop::Remove(lateUpdateHook_);
        hooked_ = false;
    }
    // Moved out first, so the walk is unaffected by changes to children_.
    auto children = std::move(children_);
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (auto child = it->lock()) {
            child->Dispose();
        }
    }
    // Every Dispose runs before any owned object is released here, so an object can still use its
    // dependencies while shutting down.
    for (auto it = owned_.rbegin(); it != owned_.rend(); ++it) {
        if (it->disposable != nullptr) {
            RunGuarded([disposable = it->disposable] { disposable->Dispose(); });
        }
    }
    initializables_.clear();
    startables_.clear();
    tickables_.clear();
    lateTickables_.clear();
    entryPoints_.clear();
    // Dropped before owned_, leaving the order of release to the loop below instead of to the map.
    shared_.clear();
    while (!owned_.empty()) {
        owned_.pop_back();
    }
    genericRegistrations_.clear();
    byType_.clear();
    // Registrations hold references to ready-made instances, so the container lets go of those
    // only here.
    registrations_.clear();
}

}  // namespace engine
