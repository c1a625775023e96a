// The state machine in a real container: the order of a switch, re-entrant switches, exit
// counting, transitions, and how errors and cancellation end a switch.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/async/TaskCompletionSource.h"
#include "engine/base/Exceptions.h"
#include "engine/di/Container.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/ResolutionException.h"
#include "framework/statemachine/Factory.h"
#include "framework/statemachine/IStateMachine.h"
#include "framework/statemachine/StateMachine.h"
#include "framework/statemachine/StateMachineInstallation.h"
#include "framework/statemachine/TransitionKey.h"

using namespace engine;
using namespace framework;

namespace {

// What the states and transitions do, shared through the container.
struct Script {
    ENGINE_TYPE_NAME(Script)
    std::vector<std::string> log;
    // A step named here suspends until the test completes its gate.
    std::map<std::string, TaskCompletionSource<>> gates;
    // A step named here throws this error.
    std::map<std::string, std::exception_ptr> failures;
    // A hook that runs synchronously inside a step, before it finishes.
    std::map<std::string, std::function<Task<>()>> inner;
    // Objects built per type name, raised by the state constructors. Tests check for absence with
    // count(), because operator[] would add a zero entry.
    std::map<std::string, int> constructed;

    // Logs the name before anything else, so a step that fails or suspends still shows in the
    // journal. Failures are tried first, then inner hooks, then gates; a name found in none of
    // them completes at once. This is a plain function and not a coroutine, so an error leaves it
    // as a thrown exception rather than as a faulted task.
    Task<> Step(std::string name, CancellationToken token) {
        log.push_back(name);
        if (auto it = failures.find(name); it != failures.end()) {
            std::rethrow_exception(it->second);
        }
        // The hook's own task stands in for the step, so the step lasts as long as whatever the
        // hook started.
        if (auto it = inner.find(name); it != inner.end()) {
            return it->second();
        }
        // An entry in the map is enough to suspend, so a test arms a step by writing
        // gates["BootState.Exit"] alone. Wait gets a copy of the source, and SetResult on the
        // map's entry still completes it.
        if (auto it = gates.find(name); it != gates.end()) {
            return Wait(it->second, token);
        }
        return Task<>::CompletedTask();
    }

    // Completes with the gate, or ends cancelled when the token fires first.
    static Task<> Wait(TaskCompletionSource<> gate, CancellationToken token) {
        // Registered before the await, so a token that fires while the step is suspended cancels
        // the gate and the co_await ends by throwing. The Try form tolerates a gate that has
        // already completed.
        auto registration = token.Register([gate]() mutable { gate.TrySetCanceled(); });
        co_await gate.Task();
        registration.Dispose();
    }
};

// Self is the deriving class, so one body logs "BootState.Enter" for one state and
// "WinState.Enter" for another. The name is asked for inside member bodies, where Self is already
// complete.
template <class Self>
class LoggedState : public IState {
public:
    explicit LoggedState(std::shared_ptr<Script> s) : script(std::move(s)) {
        ++script->constructed[std::string(TypeNameOf<Self>())];
    }
    Task<> Enter(CancellationToken token) override {
        return script->Step(std::string(TypeNameOf<Self>()) + ".Enter", token);
    }
    Task<> Exit(CancellationToken token) override {
        return script->Step(std::string(TypeNameOf<Self>()) + ".Exit", token);
    }
    std::shared_ptr<Script> script;
};

// The inherited constructor takes the Script that the Inject alias names as the dependency. The
// closing semicolon belongs to the macro, so its uses carry none.
#define DECLARE_STATE(Name)                    \
    class Name : public LoggedState<Name> {    \
    public:                                    \
        ENGINE_TYPE_NAME(Name)                 \
        using Inject = engine::Inject<Script>; \
        using LoggedState::LoggedState;        \
    };

DECLARE_STATE(BootState)
DECLARE_STATE(WinState)
DECLARE_STATE(GameplayState)

struct LobbyPayload {
    int level = 0;
};

// Accepts both a plain and a payload switch. The level is part of the payload step's name: GoTo
// with level 3 logs "LobbyState.Enter(3)", so the journal tells which overload ran, and a failure
// set for "LobbyState.Enter" does not touch payload entries.
class LobbyState : public IState, public IPayloadedState<LobbyPayload> {
public:
    ENGINE_TYPE_NAME(LobbyState)
    using Inject = engine::Inject<Script>;
    explicit LobbyState(std::shared_ptr<Script> s) : script(std::move(s)) {
        ++script->constructed["LobbyState"];
    }
    Task<> Enter(CancellationToken token) override { return script->Step("LobbyState.Enter", token); }
    Task<> Enter(LobbyPayload payload, CancellationToken token) override {
        return script->Step("LobbyState.Enter(" + std::to_string(payload.level) + ")", token);
    }
    Task<> Exit(CancellationToken token) override { return script->Step("LobbyState.Exit", token); }
    std::shared_ptr<Script> script;
};

// No container in these tests registers it, so a state that asks for it cannot be resolved.
struct Missing {
    ENGINE_TYPE_NAME(Missing)
};
class UnbuildableState : public IState {
public:
    ENGINE_TYPE_NAME(UnbuildableState)
    using Inject = engine::Inject<Missing>;
    explicit UnbuildableState(std::shared_ptr<Missing>) {}
    Task<> Enter(CancellationToken) override { return {}; }
    Task<> Exit(CancellationToken) override { return {}; }
};

// The hooks go through the same Script as the state steps, so one journal shows their order
// relative to Enter and Exit, and they can be gated or made to fail by name, such as
// "BootToLobby.Before".
template <class Self, class FromState, class ToState>
class LoggedTransition : public ITransition {
public:
    explicit LoggedTransition(std::shared_ptr<Script> s) : script(std::move(s)) {}
    std::optional<std::type_index> From() const override {
        // A void source yields nullopt, which matches a switch made while no state is current;
        // FirstToBoot relies on it.
        if constexpr (std::is_void_v<FromState>) {
            return std::nullopt;
        } else {
            return typeid(FromState);
        }
    }
    std::type_index To() const override { return typeid(ToState); }
    Task<> BeforeExitCurrentState(CancellationToken token) override { return Hook("Before", token); }
    Task<> BetweenCurrentAndNextState(CancellationToken token) override { return Hook("Between", token); }
    Task<> AfterEnterNextState(CancellationToken token) override { return Hook("After", token); }
    std::shared_ptr<Script> script;

private:
    Task<> Hook(const char* step, CancellationToken token) {
        return script->Step(std::string(TypeNameOf<Self>()) + "." + step, token);
    }
};

#define DECLARE_TRANSITION(Name, From, To)                 \
    class Name : public LoggedTransition<Name, From, To> { \
    public:                                                \
        ENGINE_TYPE_NAME(Name)                             \
        using Inject = engine::Inject<Script>;             \
        using LoggedTransition::LoggedTransition;          \
    };

// The first two share the pair BootState to LobbyState, so registering both shows which one a
// switch then uses.
DECLARE_TRANSITION(BootToLobby, BootState, LobbyState)
DECLARE_TRANSITION(OtherBootToLobby, BootState, LobbyState)
DECLARE_TRANSITION(FirstToBoot, void, BootState)
DECLARE_TRANSITION(LobbyToGameplay, LobbyState, GameplayState)

// A machine of its own scope, with a journal of every step and every change of CurrentState.
struct Rig {
    // Each Rig builds its own container, so counters, gates and the current state start fresh. The
    // log is cleared after Subscribe, which keeps anything the subscription reports at once out of
    // the first Expect.
    Rig() {
        ContainerBuilder builder;
        builder.RegisterInstance(script);
        StateMachineInstallation::RegisterStateMachine(builder);
        container = builder.Build();
        machine = container->Resolve<IStateMachine>();
        changes = machine->CurrentState().Subscribe([this](const std::shared_ptr<IExitState>& state) {
            if (!state) {
                script->log.push_back("CurrentState=none");
                return;
            }
            // typeid gives the concrete class only for an object of polymorphic type; applied to
            // the pointer, it would name the pointer type instead.
            const IExitState& current = *state;
            script->log.push_back("CurrentState=" + std::string(TypeNames::Find(typeid(current))));
        });
        script->log.clear();
    }
    // The callback captures this and writes through script, so it is detached before the members
    // go. Copying is deleted for a related reason: a copied subscription would still point at the
    // original Rig.
    ~Rig() { changes.Dispose(); }
    Rig(const Rig&) = delete;
    Rig& operator=(const Rig&) = delete;

    template <class T>
    bool IsCurrent() const {
        // dynamic_cast of a null pointer gives null, so this is false when there is no current
        // state.
        return dynamic_cast<T*>(machine->CurrentState().Value().get()) != nullptr;
    }
    // Compares the whole journal, order included, then empties it, so each call covers only what
    // happened since the log was last cleared.
    void Expect(std::vector<std::string> expected) {
        EXPECT_EQ(script->log, expected);
        script->log.clear();
    }

    std::shared_ptr<Script> script = std::make_shared<Script>();
    std::shared_ptr<Container> container;
    std::shared_ptr<IStateMachine> machine;
    Disposable changes;
};

class StateMachineTest : public ::testing::Test, public Rig {};

TEST_F(StateMachineTest, ASwitchWithATransitionRunsItsStepsInOrder) {
    ASSERT_TRUE(machine->GoTo<BootState>().IsCompletedSuccessfully());
    Expect({"CurrentState=BootState", "BootState.Enter"});  // the first switch exits nothing

    machine->RegisterTransition<BootToLobby>();
    // Stops the switch in the middle of the exit. GoTo then returns with a pending task, and the
    // steps before that point can be checked apart from the later ones.
    script->gates["BootState.Exit"];
    auto task = machine->GoTo<LobbyState, LobbyPayload>(LobbyPayload{3});
    Expect({"BootToLobby.Before", "BootState.Exit"});
    // Created lazily, only once the old state has been left.
    EXPECT_EQ(script->constructed.count("LobbyState"), 0u);
    EXPECT_FALSE(task.IsCompleted());

    // The rest of the switch runs inside SetResult, which is why the task can be checked on the
    // next line without pumping a loop.
    script->gates["BootState.Exit"].SetResult();
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    Expect({"BootToLobby.Between", "CurrentState=LobbyState", "LobbyState.Enter(3)", "BootToLobby.After"});

    // Without a transition: only Exit, the change and Enter, and all of it inside the call.
    ASSERT_TRUE(machine->GoTo<GameplayState>().IsCompletedSuccessfully());
    Expect({"LobbyState.Exit", "CurrentState=GameplayState", "GameplayState.Enter"});
}

// GameplayState is already current when its Enter asks for WinState, so the inner switch exits it
// although that Enter has not finished. LobbyToGameplay's after-hook has to wait until the inner
// switch is over.
TEST_F(StateMachineTest, AGoToFromInsideEnterExitsTheEnteringStateAndTheOuterSwitchWaitsForIt) {
    machine->RegisterTransition<LobbyToGameplay>();
    ASSERT_TRUE(machine->GoTo<LobbyState>().IsCompletedSuccessfully());
    script->log.clear();

    Task<> innerSwitch;
    // Returning the inner task makes GameplayState.Enter, and through it the outer switch, wait
    // for WinState. The task is also kept outside so that both can be checked.
    script->inner["GameplayState.Enter"] = [this, &innerSwitch] {
        innerSwitch = machine->GoTo<WinState>();
        return innerSwitch;
    };
    // Holds the innermost step open, which leaves both switches pending after the outer GoTo
    // returns.
    script->gates["WinState.Enter"];
    auto outer = machine->GoTo<GameplayState>();
    Expect({"LobbyToGameplay.Before", "LobbyState.Exit", "LobbyToGameplay.Between",
            "CurrentState=GameplayState", "GameplayState.Enter", "GameplayState.Exit",
            "CurrentState=WinState", "WinState.Enter"});
    EXPECT_FALSE(outer.IsCompleted());

    script->gates["WinState.Enter"].SetResult();
    EXPECT_TRUE(innerSwitch.IsCompletedSuccessfully());
    ASSERT_TRUE(outer.IsCompletedSuccessfully());
    // The outer switch finishes with its after-hook only and leaves CurrentState alone.
    Expect({"LobbyToGameplay.After"});
    EXPECT_TRUE(IsCurrent<WinState>());
}

// Traces the counters: entering the lobby first leaves them at 0, lobby to lobby with a payload
// makes the lobby's 1, and the two plain switches that follow add nothing. The last payload switch
// leaves WinState and counts it, although its exit throws.
TEST_F(StateMachineTest, OnlyPayloadSwitchesCountTheExitOfTheStateTheyLeave) {
    ASSERT_TRUE((machine->GoTo<LobbyState, LobbyPayload>(LobbyPayload{1}).IsCompletedSuccessfully()));
    EXPECT_EQ(machine->GetExitStateCount<LobbyState>(), 0);  // nothing was current

    script->log.clear();
    // Kept to compare identity: the second switch must enter the same object, not an equal new
    // one.
    auto lobby = machine->CurrentState().Value();
    ASSERT_TRUE((machine->GoTo<LobbyState, LobbyPayload>(LobbyPayload{2}).IsCompletedSuccessfully()));
    // Same object left and entered again; subscribers hear nothing.
    Expect({"LobbyState.Exit", "LobbyState.Enter(2)"});
    EXPECT_EQ(machine->CurrentState().Value(), lobby);
    EXPECT_EQ(machine->GetExitStateCount<LobbyState>(), 1);
    EXPECT_EQ(script->constructed["LobbyState"], 1);

    ASSERT_TRUE(machine->GoTo<GameplayState>().IsCompletedSuccessfully());
    ASSERT_TRUE(machine->GoTo<WinState>().IsCompletedSuccessfully());
    EXPECT_EQ(machine->GetExitStateCount<GameplayState>(), 0);
    EXPECT_EQ(machine->GetExitStateCount<WinState>(), 0);

    // Counted at the call, by the class of the state current then, even when the switch fails.
    script->failures["WinState.Exit"] = std::make_exception_ptr(InvalidOperationException("exit failed"));
    auto failed = machine->GoTo<LobbyState, LobbyPayload>(LobbyPayload{3});
    EXPECT_TRUE(failed.IsFaulted());
    EXPECT_EQ(machine->GetExitStateCount<WinState>(), 1);
    EXPECT_EQ(machine->GetExitStateCount<LobbyState>(), 1);
    EXPECT_EQ(machine->GetExitStateCount<BootState>(), 0);
}

// Each case makes one step throw and checks how the task ends and which state is left current. An
// exit failure keeps BootState and an enter failure leaves LobbyState current, because
// CurrentState changes between the two steps.
TEST_F(StateMachineTest, ErrorsAndCancellationEndASwitchWhereTheyHappen) {
    struct Case {
        const char* name;
        const char* failingStep;
        std::exception_ptr error;
        bool faulted;
        bool lobbyCurrent;  // else the boot state is still current
    };
    const Case cases[] = {
        {"exit error", "BootState.Exit", std::make_exception_ptr(InvalidOperationException("x")), true,
         false},
        {"exit cancelled", "BootState.Exit", std::make_exception_ptr(OperationCanceledException()), false,
         false},
        {"enter error", "LobbyState.Enter", std::make_exception_ptr(FormatException("y")), true, true},
        {"enter cancelled", "LobbyState.Enter", std::make_exception_ptr(OperationCanceledException()), false,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new Rig for each case, since the failures map, the construction counts and the current
        // state would otherwise carry over.
        Rig fresh;
        ASSERT_TRUE(fresh.machine->GoTo<BootState>().IsCompletedSuccessfully());
        fresh.script->failures[c.failingStep] = c.error;
        auto task = fresh.machine->GoTo<LobbyState>();
        ASSERT_TRUE(task.IsCompleted());
        EXPECT_EQ(task.IsFaulted(), c.faulted);
        // Together with the checks above, a cancelled step ends the switch as a normal completion:
        // the task is completed, not faulted and not cancelled. Callers therefore cannot tell it
        // from a finished switch by the task alone.
        EXPECT_FALSE(task.IsCanceled());
        EXPECT_EQ(fresh.IsCurrent<LobbyState>(), c.lobbyCurrent);
        // A switch stopped before the assignment never created the next state.
        EXPECT_EQ(fresh.script->constructed.count("LobbyState"), c.lobbyCurrent ? 1u : 0u);
    }

    // A state that cannot be built fails the switch after the old state was exited.
    ASSERT_TRUE(machine->GoTo<BootState>().IsCompletedSuccessfully());
    script->log.clear();
    // BootState.Exit is logged but no change follows, so after this failure the current state is
    // one that has already been exited.
    auto unbuildable = machine->GoTo<UnbuildableState>();
    ASSERT_TRUE(unbuildable.IsFaulted());
    EXPECT_THROW(unbuildable.GetResult(), ResolutionException);
    Expect({"BootState.Exit"});
    EXPECT_TRUE(IsCurrent<BootState>());
}

// The gate is not completed by the test; only the token that Dispose fires ends the pending Enter.
// The state assigned before that Enter stays current after disposal.
TEST_F(StateMachineTest, DisposeCancelsRunningStepsQuietlyAndLaterSwitchesFail) {
    script->gates["BootState.Enter"];
    auto pending = machine->GoTo<BootState>();
    ASSERT_FALSE(pending.IsCompleted());
    std::dynamic_pointer_cast<IDisposable>(machine)->Dispose();
    EXPECT_TRUE(pending.IsCompletedSuccessfully());
    EXPECT_TRUE(IsCurrent<BootState>());

    // The error arrives through the returned task and not as an exception from the GoTo call
    // itself.
    auto late = machine->GoTo<LobbyState>();
    ASSERT_TRUE(late.IsFaulted());
    EXPECT_THROW(late.GetResult(), ObjectDisposedException);
    EXPECT_TRUE(IsCurrent<BootState>());
}

// The second switch to BootState comes from LobbyState, so its pair is not the one FirstToBoot
// covers and it runs without hooks.
TEST_F(StateMachineTest, TransitionsApplyToTheirPairAndALaterOneReplacesAnEarlierOne) {
    machine->RegisterTransition<FirstToBoot>();
    machine->RegisterTransition<BootToLobby>();
    machine->RegisterTransition<OtherBootToLobby>();
    ASSERT_TRUE(machine->GoTo<BootState>().IsCompletedSuccessfully());
    Expect({"FirstToBoot.Before", "FirstToBoot.Between", "CurrentState=BootState", "BootState.Enter",
            "FirstToBoot.After"});
    ASSERT_TRUE(machine->GoTo<LobbyState>().IsCompletedSuccessfully());
    ASSERT_TRUE(machine->GoTo<BootState>().IsCompletedSuccessfully());
    // The none-from transition served the first switch only; the second pair registration won.
    Expect({"OtherBootToLobby.Before", "BootState.Exit", "OtherBootToLobby.Between",
            "CurrentState=LobbyState", "LobbyState.Enter", "OtherBootToLobby.After", "LobbyState.Exit",
            "CurrentState=BootState", "BootState.Enter"});

    auto factory = container->Resolve<IFactory>();
    // Transitions are built anew on each request, while a state is kept by the factory and handed
    // out again, so state fields survive between visits.
    EXPECT_NE(factory->GetTransition<BootToLobby>(), factory->GetTransition<BootToLobby>());
    EXPECT_EQ(factory->GetState<BootState>(), factory->GetState<BootState>());

    EXPECT_TRUE((TransitionKey{std::nullopt, typeid(BootState)}.Equals({std::nullopt, typeid(BootState)})));
    // An absent source is a key value of its own and does not act as a wildcard for a known
    // source.
    EXPECT_FALSE((TransitionKey{typeid(BootState), typeid(BootState)} ==
                  TransitionKey{std::nullopt, typeid(BootState)}));
}

// The transition is registered in the root only, so the game machine enters BootState without
// hooks. No Rig subscribes here, hence the journal holds no "CurrentState=" entries.
TEST(StateMachineInstallationTest, EachScopeGetsItsOwnMachineAndTransitionsAreFiledAtBuild) {
    auto script = std::make_shared<Script>();
    ContainerBuilder rootBuilder;
    rootBuilder.RegisterInstance(script);
    StateMachineInstallation::RegisterStateMachine(rootBuilder);
    StateMachineInstallation::RegisterStateTransition<FirstToBoot>(rootBuilder);
    auto root = rootBuilder.Build();
    // The child scope registers the machine again to get its own; the Script comes from the root,
    // so both machines write to one log.
    auto game = root->CreateScope(
        [](ContainerBuilder& builder) { StateMachineInstallation::RegisterStateMachine(builder); });

    auto appMachine = root->Resolve<IStateMachine>();
    auto gameMachine = game->Resolve<IStateMachine>();
    EXPECT_NE(appMachine, gameMachine);
    EXPECT_NE(root->Resolve<IFactory>(), game->Resolve<IFactory>());

    ASSERT_TRUE(appMachine->GoTo<BootState>().IsCompletedSuccessfully());
    ASSERT_TRUE(gameMachine->GoTo<BootState>().IsCompletedSuccessfully());
    EXPECT_EQ(script->log,
              (std::vector<std::string>{"FirstToBoot.Before", "FirstToBoot.Between", "BootState.Enter",
                                        "FirstToBoot.After", "BootState.Enter"}));
    // Separate factories make separate states.
    EXPECT_NE(appMachine->CurrentState().Value(), gameMachine->CurrentState().Value());
    root->Dispose();
}

}  // namespace
