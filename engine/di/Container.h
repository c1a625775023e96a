// A built scope: its registrations, the objects it made and owns, its entry points, and a link to
// its parent scope. Resolution looks here first, then up the parents.
//
// Disposal ends the scope: its child scopes are disposed first, then everything the container
// owns (singletons and scoped objects it made, instances registered with it) has `Dispose` called
// in reverse creation order, and finally the objects are released in the same order. Transient
// objects belong to whoever asked for them; scene components to their objects. A container that
// is destroyed undisposed disposes itself.
#pragma once

#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/base/IDisposable.h"
#include "engine/base/TypeName.h"
#include "engine/core/PlayerLoop.h"
#include "engine/di/EntryPoints.h"
#include "engine/di/IObjectResolver.h"
#include "engine/di/Registration.h"

namespace engine {

class ContainerBuilder;

class Container final : public IObjectResolver,
                        public IDisposable,
                        public std::enable_shared_from_this<Container> {
    ENGINE_TYPE_NAME(Container)
    ~Container() override;
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    std::shared_ptr<void> ResolveRaw(const ResolveRequest& request) override;
    std::shared_ptr<void> TryResolveRaw(const ResolveRequest& request) override;
    std::vector<std::shared_ptr<void>> ResolveAllRaw(const ResolveRequest& request) override;

    void Dispose() override;
    bool IsDisposed() const { return disposed_; }
    const std::shared_ptr<Container>& Parent() const { return parent_; }

    // Builds a child scope of this container.
    std::shared_ptr<Container> CreateScope(const std::function<void(ContainerBuilder&)>& configure = {});

private:
    friend class ContainerBuilder;

    struct Binding {
        std::shared_ptr<Registration> registration;
        void* (*cast)(void*);
    };
    struct Found {
        Container* owner = nullptr;
        const Registration* registration = nullptr;
        void* (*cast)(void*) = nullptr;
    };
    struct Owned {
        std::shared_ptr<void> object;
        IDisposable* disposable;
    };

    explicit Container(std::shared_ptr<Container> parent);

    void Activate(std::vector<std::shared_ptr<Registration>> registrations,
                  std::vector<std::pair<std::type_index, Lifetime>> families,
                  std::vector<std::function<void(IObjectResolver&)>> buildCallbacks);
    bool Find(const ResolveRequest& request, Found& found);
    std::shared_ptr<void> Serve(const Found& found);
    std::shared_ptr<void> InstanceOf(const Registration& registration, Container& owner);
    std::shared_ptr<void> Shared(const Registration& registration);
    std::shared_ptr<void> Create(const Registration& registration);
    std::shared_ptr<void> SelfHandle();
    void ThrowIfDisposed() const;
    void RunUpdate();
    void RunLateUpdate();

    std::shared_ptr<Container> parent_;
    std::vector<std::weak_ptr<Container>> children_;
    std::vector<std::shared_ptr<Registration>> registrations_;
    std::unordered_map<std::type_index, std::vector<Binding>> byType_;
    std::unordered_map<std::type_index, Lifetime> families_;
    std::unordered_map<std::type_index, std::shared_ptr<Registration>> genericRegistrations_;
    std::unordered_map<const Registration*, std::shared_ptr<void>> shared_;
    std::vector<Owned> owned_;

    std::vector<std::shared_ptr<void>> entryPoints_;
    std::vector<IInitializable*> initializables_;
    std::vector<IStartable*> startables_;
    std::vector<ITickable*> tickables_;
    std::vector<ILateTickable*> lateTickables_;
    PlayerLoop::HookId updateHook_ = 0;
    PlayerLoop::HookId lateUpdateHook_ = 0;
    bool hooked_ = false;
    bool started_ = false;
    bool disposed_ = false;
};

}  // namespace engine
