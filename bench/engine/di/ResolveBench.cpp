// Cost of resolving through the container: a cached singleton, and a transient whose three
// dependencies are singletons of the parent scope.
#include <benchmark/benchmark.h>

#include "engine/di/Container.h"
#include "engine/di/ContainerBuilder.h"

namespace {

struct IA {
    virtual ~IA() = default;
};
struct IB {
    virtual ~IB() = default;
};
struct IC {
    virtual ~IC() = default;
};
struct A : IA {};
struct B : IB {};
struct C : IC {};

struct IService {
    virtual ~IService() = default;
};
// The Inject alias lists the dependencies in the order of the constructor's parameters, so the two
// must be changed together.
struct Service : IService {
    using Inject = engine::Inject<IA, IB, IC>;
    Service(std::shared_ptr<IA> a, std::shared_ptr<IB> b, std::shared_ptr<IC> c)
        : a(std::move(a)), b(std::move(b)), c(std::move(c)) {}
    std::shared_ptr<IA> a;
    std::shared_ptr<IB> b;
    std::shared_ptr<IC> c;
};

// The three dependencies are singletons in both benchmarks and only the service's lifetime varies.
// Everything is registered in the root, so resolving from the returned child scope has to reach
// the parent.
std::shared_ptr<engine::Container> Scope(engine::Lifetime serviceLifetime) {
    engine::ContainerBuilder builder;
    builder.Register<A>(engine::Lifetime::Singleton).As<IA>();
    builder.Register<B>(engine::Lifetime::Singleton).As<IB>();
    builder.Register<C>(engine::Lifetime::Singleton).As<IC>();
    builder.Register<Service>(serviceLifetime).As<IService>();
    auto root = builder.Build();
    // The local `root` pointer ends here, so the caller holds only the child scope.
    return root->CreateScope();
}

void BM_ResolveSingletonWithThreeDependencies(benchmark::State& state) {
    auto scope = Scope(engine::Lifetime::Singleton);
    for (auto _ : state) {
        // The first pass builds the service; later ones return the cached instance.
        benchmark::DoNotOptimize(scope->Resolve<IService>());
    }
}
BENCHMARK(BM_ResolveSingletonWithThreeDependencies);

void BM_ResolveTransientWithThreeDependencies(benchmark::State& state) {
    auto scope = Scope(engine::Lifetime::Transient);
    for (auto _ : state) {
        // Each pass constructs a new Service and passes it three shared pointers to existing
        // singletons.
        benchmark::DoNotOptimize(scope->Resolve<IService>());
    }
}
BENCHMARK(BM_ResolveTransientWithThreeDependencies);

}  // namespace
