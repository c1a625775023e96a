// The command system installed in a real scope: one object per class, the executor's token,
// failed resolutions, preloaded and loaded asset commands, and the end of the scope.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/TaskCompletionSource.h"
#include "engine/base/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/di/Container.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/ResolutionException.h"
#include "framework/commands/AsyncCommandAsset.h"
#include "framework/commands/CommandInstaller.h"
#include "framework/commands/CommandRegistry.h"
#include "framework/commands/ICommandExecutor.h"
#include "framework/commands/ICommandRegistry.h"
#include "tests/framework/commands/InMemoryCommandAssets.h"

using namespace engine;
using namespace framework;
using quillory_test::InMemoryCommandAssets;

namespace {

// The record that test and commands share. The container holds it as an instance and injects it,
// so whatever a command does inside the scope can be read from the fixture's pointer.
struct Journal {
    ENGINE_TYPE_NAME(Journal)
    std::vector<std::string> log;
    std::map<std::string, int> constructed;
    std::vector<CancellationToken> tokens;
    // Runs suspend until their gate is completed (or their token is cancelled).
    std::vector<TaskCompletionSource<>> gates;
    bool suspend = false;

    // Entry and token are recorded before anything can suspend, so the log gives the order in
    // which runs started, not the order in which they finished.
    Task<> Run(std::string entry, CancellationToken token) {
        log.push_back(std::move(entry));
        tokens.push_back(token);
        if (!suspend) {
            return Task<>::CompletedTask();
        }
        // The gate is handed to Wait by value. A later run may make the vector reallocate, and a
        // reference into it would then dangle; the copy still stands for the same task, so
        // completing the vector's element resumes the run.
        gates.emplace_back();
        return Wait(gates.back(), token);
    }
    static Task<> Wait(TaskCompletionSource<> gate, CancellationToken token) {
        // Cancelling the token cancels the gate, which makes the await below throw and ends the
        // run as cancelled. The lambda is mutable because it changes its own captured copy of the
        // gate.
        auto registration = token.Register([gate]() mutable { gate.TrySetCanceled(); });
        co_await gate.Task();
        // After a normal finish the callback is removed, so a token that outlives the run no
        // longer holds on to the gate.
        registration.Dispose();
    }
};

struct LevelCommandData {
    int level = 0;
};

// Leaves a trace of both construction and disposal in the journal, so tests can tell how many
// objects were made and whether the scope disposed them.
class LoadLevelCommand : public IAsyncCommand<LevelCommandData>, public IDisposable {
public:
    ENGINE_TYPE_NAME(LoadLevelCommand)
    using Inject = engine::Inject<Journal>;
    explicit LoadLevelCommand(std::shared_ptr<Journal> j) : journal(std::move(j)) {
        ++journal->constructed["LoadLevelCommand"];
    }
    Task<> ExecuteAsync(LevelCommandData data, CancellationToken token) override {
        return journal->Run("load " + std::to_string(data.level), token);
    }
    void Dispose() override { journal->log.push_back("dispose LoadLevelCommand"); }
    std::shared_ptr<Journal> journal;
};

// Takes no data and is not disposable. Its construction count shows whether a command was built
// even when it was not run.
class LoadBigLevelCommand : public IAsyncCommand<> {
public:
    ENGINE_TYPE_NAME(LoadBigLevelCommand)
    using Inject = engine::Inject<Journal>;
    explicit LoadBigLevelCommand(std::shared_ptr<Journal> j) : journal(std::move(j)) {
        ++journal->constructed["LoadBigLevelCommand"];
    }
    Task<> ExecuteAsync(CancellationToken token) override { return journal->Run("big level", token); }
    std::shared_ptr<Journal> journal;
};

// Never resolved: its disposal must not create it.
class UnusedDisposableCommand : public IAsyncCommand<>, public IDisposable {
public:
    ENGINE_TYPE_NAME(UnusedDisposableCommand)
    UnusedDisposableCommand() { ++made; }
    Task<> ExecuteAsync(CancellationToken) override { return {}; }
    void Dispose() override {}
    // Static counters outlive a test, so checks compare against a value read beforehand instead of
    // expecting zero.
    static inline int made = 0;
};

// Build does not register this type, so resolving the command that depends on it fails.
struct Leaderboard {
    ENGINE_TYPE_NAME(Leaderboard)
};
class LoadLeaderboardLevelCommand : public IAsyncCommand<> {
public:
    ENGINE_TYPE_NAME(LoadLeaderboardLevelCommand)
    using Inject = engine::Inject<Leaderboard>;
    // Counts in the constructor body, which is reached only once the dependency has been supplied.
    explicit LoadLeaderboardLevelCommand(std::shared_ptr<Leaderboard>) { ++made; }
    Task<> ExecuteAsync(CancellationToken) override { return {}; }
    static inline int made = 0;
};

class FlakyCommand : public IAsyncCommand<> {
public:
    ENGINE_TYPE_NAME(FlakyCommand)
    FlakyCommand() {
        // Fails as many times as the test has set, counting down. With failures at 1 the first
        // construction throws and the second succeeds; made counts only those that got through.
        if (failures > 0) {
            --failures;
            throw IOException("content not ready");
        }
        ++made;
    }
    Task<> ExecuteAsync(CancellationToken) override {
        ++runs;
        return {};
    }
    static inline int failures = 0;
    static inline int made = 0;
    static inline int runs = 0;
};

// An asset command is created by its loader and not by the container, so the journal arrives
// through Construct after construction. Until then the pointer is null and the command must not be
// run.
class ThrowBoneCommand : public AsyncCommandAsset<> {
public:
    ENGINE_TYPE_NAME(ThrowBoneCommand)
    ENGINE_INJECT_CONSTRUCT(Journal)
    void Construct(std::shared_ptr<Journal> j) { journal = std::move(j); }
    Task<> ExecuteAsync(CancellationToken token) override { return journal->Run(label, token); }
    std::shared_ptr<Journal> journal;
    std::string label = "bone";
};

// Differs from its base in class and label alone. The class decides which cache entry it gets, and
// the label shows in the log which of the two ran.
class GoldenBoneCommand : public ThrowBoneCommand {
public:
    ENGINE_TYPE_NAME(GoldenBoneCommand)
    GoldenBoneCommand() { label = "golden bone"; }
};

class CommandSystemTest : public ::testing::Test {
protected:
    // Called by each test instead of from SetUp, because the labels must be known beforehand:
    // preloading happens while the container is being built.
    void Build(std::vector<std::string> labels = {}) {
        auto& installer = GameObject::Create("Commands").AddComponent<CommandInstaller>();
        installer.preloadLabels.preloadLabels = std::move(labels);
        ContainerBuilder builder;
        builder.RegisterInstance(journal);
        // Registered under the interface, which is how the command system finds its assets, so the
        // in-memory ones take the place of real content.
        builder.RegisterInstance(assets).As<ICommandAssetProvider>();
        installer.Configure(builder);
        container = builder.Build();
        executor = container->Resolve<ICommandExecutor>();
        registry = container->Resolve<ICommandRegistry>();
    }

    // Declared first and so destroyed last: container, commands and journal are gone before the
    // player is.
    Player player;
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    std::shared_ptr<InMemoryCommandAssets> assets = std::make_shared<InMemoryCommandAssets>();
    std::shared_ptr<Container> container;
    std::shared_ptr<ICommandExecutor> executor;
    std::shared_ptr<ICommandRegistry> registry;
};

TEST_F(CommandSystemTest, OneObjectPerClassRunsEveryExecutionWithTheExecutorsToken) {
    Build();
    EXPECT_TRUE(assets->loads.empty());  // no preload labels, no loads
    EXPECT_TRUE(std::dynamic_pointer_cast<CommandRegistry>(registry)->Handles().empty());

    journal->suspend = true;
    // The data type is deduced in this call and spelled out in the next; both forms lead to the
    // same command.
    auto first = executor->ExecuteAsync<LoadLevelCommand>(LevelCommandData{1});
    auto second = executor->ExecuteAsync<LoadLevelCommand, LevelCommandData>(LevelCommandData{2});
    // The executor does not guard: both runs proceed at once on the one object.
    EXPECT_EQ(journal->log, (std::vector<std::string>{"load 1", "load 2"}));
    EXPECT_EQ(journal->constructed["LoadLevelCommand"], 1);
    EXPECT_EQ(registry->Resolve<LoadLevelCommand>(), registry->Resolve<LoadLevelCommand>());
    EXPECT_FALSE(first.IsCompleted());
    // Gate 1 belongs to the second run. The runs share the command object but not their progress,
    // so the first one stays pending.
    journal->gates[1].SetResult();
    EXPECT_TRUE(second.IsCompletedSuccessfully());
    EXPECT_FALSE(first.IsCompleted());

    // Ending the executor cancels the token every run was given.
    std::dynamic_pointer_cast<IDisposable>(executor)->Dispose();
    // Only this run was still waiting, and the cancelled token ends it through its gate. The
    // second run had already finished and is not affected.
    EXPECT_TRUE(first.IsCanceled());
    ASSERT_EQ(journal->tokens.size(), 2u);
    EXPECT_TRUE(journal->tokens[0].IsCancellationRequested());
    // Cancelled although its run is over, since the token belongs to the executor and not to a
    // single run.
    EXPECT_TRUE(journal->tokens[1].IsCancellationRequested());

    // After Dispose the command is still resolved first, then the call fails.
    EXPECT_THROW(static_cast<void>(executor->ExecuteAsync<LoadBigLevelCommand>()), ObjectDisposedException);
    // The count of 1 shows that the command was built, and the log, still at two entries, that it
    // was not run.
    EXPECT_EQ(journal->constructed["LoadBigLevelCommand"], 1);
    EXPECT_EQ(journal->log.size(), 2u);
}

TEST_F(CommandSystemTest, AFailedResolutionThrowsAtTheCallAndIsTriedAgain) {
    Build();
    const int before = LoadLeaderboardLevelCommand::made;
    // The exception has to come out of the call itself rather than sit in a faulted task; the cast
    // only discards the unused return value.
    EXPECT_THROW(static_cast<void>(executor->ExecuteAsync<LoadLeaderboardLevelCommand>()),
                 ResolutionException);
    EXPECT_THROW(static_cast<void>(executor->ExecuteAsync<LoadLeaderboardLevelCommand>()),
                 ResolutionException);
    EXPECT_EQ(LoadLeaderboardLevelCommand::made, before);

    // A constructor that fails once: the failure is not cached, the next call builds the command.
    FlakyCommand::failures = 1;
    EXPECT_THROW(static_cast<void>(executor->ExecuteAsync<FlakyCommand>()), IOException);
    ASSERT_TRUE(executor->ExecuteAsync<FlakyCommand>().IsCompletedSuccessfully());
    ASSERT_TRUE(executor->ExecuteAsync<FlakyCommand>().IsCompletedSuccessfully());
    // Three calls: the first constructor throws, the second call builds the object, and the third
    // reuses it. That makes one object and two runs.
    EXPECT_EQ(FlakyCommand::made, 1);
    EXPECT_EQ(FlakyCommand::runs, 2);
}

TEST_F(CommandSystemTest, PreloadCachesByRuntimeClassAndAssetCommandsLoadByClassName) {
    assets->AddLabel("Boosters", [] { return std::make_shared<GoldenBoneCommand>(); });
    assets->AddKey("ThrowBoneCommand", [] { return std::make_shared<ThrowBoneCommand>(); });
    // No content was added for "Empty". A label without commands is still loaded and is not an
    // error.
    Build({"Empty", "Boosters"});
    // Both labels were loaded and waited for while the scope was built.
    EXPECT_EQ(assets->loads, (std::vector<std::string>{"label Empty", "label Boosters"}));
    auto* concrete = dynamic_cast<CommandRegistry*>(registry.get());
    // One handle for each label, including the one that brought no commands.
    ASSERT_EQ(concrete->Handles().size(), 2u);

    ASSERT_TRUE(executor->ExecuteAsync<GoldenBoneCommand>().IsCompletedSuccessfully());
    EXPECT_EQ(assets->loads.size(), 2u);  // found in the cache, injected at preload
    // The preloaded golden bone is not what a request for its base class finds.
    ASSERT_TRUE(executor->ExecuteAsync<ThrowBoneCommand>().IsCompletedSuccessfully());
    // The cache goes by exact class, so the base class counts as not loaded and is fetched by a
    // key equal to its class name.
    EXPECT_EQ(assets->loads.back(), "key ThrowBoneCommand");
    EXPECT_EQ(journal->log, (std::vector<std::string>{"golden bone", "bone"}));
    ASSERT_TRUE(executor->ExecuteAsync<ThrowBoneCommand>().IsCompletedSuccessfully());
    // The command is now cached under its own class and the repeat adds no load: two labels and
    // one key make three loads and three handles.
    EXPECT_EQ(assets->loads.size(), 3u);
    EXPECT_EQ(concrete->Handles().size(), 3u);
}

TEST_F(CommandSystemTest, AnAssetKeyThatLoadsNothingFailsEachTimeAndItsHandlesAreReleasedAtTheEnd) {
    Build();
    // The in-memory assets have nothing under this class name. The failure is not remembered, so
    // the second request goes to the provider again.
    EXPECT_THROW(registry->Resolve<GoldenBoneCommand>(), InvalidOperationException);
    EXPECT_THROW(registry->Resolve<GoldenBoneCommand>(), InvalidOperationException);
    EXPECT_EQ(assets->loads, (std::vector<std::string>{"key GoldenBoneCommand", "key GoldenBoneCommand"}));
    // The pointer stays valid after the container is disposed, because the fixture's registry
    // pointer still shares ownership.
    auto* concrete = dynamic_cast<CommandRegistry*>(registry.get());
    // Handles of failed loads are kept as well, so that disposal can release them: two attempts,
    // two handles, two releases.
    EXPECT_EQ(concrete->Handles().size(), 2u);

    // Resolved before the scope ends, so there is one live disposable command for the disposal to
    // reach.
    auto level = registry->Resolve<LoadLevelCommand>();
    const int unusedBefore = UnusedDisposableCommand::made;
    container->Dispose();
    EXPECT_EQ(assets->released, 2);
    EXPECT_TRUE(concrete->Handles().empty());
    EXPECT_EQ(journal->log, std::vector<std::string>{"dispose LoadLevelCommand"});
    EXPECT_EQ(UnusedDisposableCommand::made, unusedBefore);
    // The cache outlives the disposal.
    EXPECT_EQ(concrete->Resolve<LoadLevelCommand>(), level);
}

TEST_F(CommandSystemTest, ADuplicatePreloadedClassFailsTheBuildAndTheFirstStays) {
    int made = 0;
    assets->AddLabel("Boosters", [&made] {
        auto command = std::make_shared<GoldenBoneCommand>();
        // Numbering the commands shows which load a command came from; those of the "Events" label
        // keep the plain text without a number.
        command->label = "golden bone " + std::to_string(++made);
        return command;
    });
    assets->AddLabel("Events", [] { return std::make_shared<GoldenBoneCommand>(); });
    // Set up by hand instead of through Build, because here building the container is itself the
    // call expected to throw.
    auto& installer = GameObject::Create("Commands").AddComponent<CommandInstaller>();
    installer.preloadLabels.preloadLabels = {"Boosters", "Events"};
    ContainerBuilder builder;
    builder.RegisterInstance(journal);
    builder.RegisterInstance(assets).As<ICommandAssetProvider>();
    installer.Configure(builder);
    EXPECT_THROW(builder.Build(), ArgumentException);
    // Both labels deliver the same class, so the second one is the duplicate. Only the "Boosters"
    // factory counts, and it ran once.
    EXPECT_EQ(made, 1);

    // The registry on its own: the first preloaded command stays cached.
    ContainerBuilder plain;
    plain.RegisterInstance(journal);
    plain.RegisterInstance(assets).As<ICommandAssetProvider>();
    auto scope = plain.Build();
    auto parameters = std::make_shared<CommandPreloadParameters>();
    parameters->preloadLabels = {"Boosters", "Events"};
    // Made without the installer, so nothing is preloaded until the test calls Initialize itself.
    CommandRegistry registryOnly(scope, parameters);
    EXPECT_THROW(registryOnly.Initialize(), ArgumentException);
    // The "Boosters" factory ran once in the failed build and once here, hence the 2. Had the
    // "Events" command replaced it, the label would have no number.
    EXPECT_EQ(registryOnly.Resolve<GoldenBoneCommand>()->label, "golden bone 2");
    // No container owns this registry, so the test ends it itself.
    registryOnly.Dispose();
}

TEST(CommandRegistryTest, PreloadingWithoutAnAssetProviderFails) {
    auto scope = ContainerBuilder().Build();
    auto parameters = std::make_shared<CommandPreloadParameters>();
    CommandRegistry empty(scope, parameters);
    // Without labels there is nothing to preload, so the missing provider goes unnoticed until an
    // asset command is requested below.
    EXPECT_NO_THROW(empty.Initialize());
    EXPECT_THROW(empty.Resolve<ThrowBoneCommand>(), InvalidOperationException);
    parameters->preloadLabels = {"Boosters"};
    CommandRegistry labelled(scope, parameters);
    // With a label the provider is needed at once, so the failure shows at initialization and not
    // at the first request.
    EXPECT_THROW(labelled.Initialize(), InvalidOperationException);
}

}  // namespace
