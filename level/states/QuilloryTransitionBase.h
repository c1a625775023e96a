// Base types for hooks around one change of the game state machine. The game registers no
// transition: every change runs the old state's exit and then the new state's entry.
//   QuilloryTransitionBase               all five operations left to the derived class;
//   StateToStateTransition<TFrom, TTo>   files the hooks under the pair of state classes.
#pragma once

#include <optional>
#include <typeindex>
#include <typeinfo>

#include "framework/statemachine/ITransition.h"

namespace level {

class QuilloryTransitionBase : public framework::ITransition {
public:
    std::optional<std::type_index> From() const override = 0;
    std::type_index To() const override = 0;
    engine::Task<> BeforeExitCurrentState(engine::CancellationToken token) override = 0;
    engine::Task<> BetweenCurrentAndNextState(engine::CancellationToken token) override = 0;
    engine::Task<> AfterEnterNextState(engine::CancellationToken token) override = 0;
};

template <class TFrom, class TTo>
class StateToStateTransition : public QuilloryTransitionBase {
public:
    std::optional<std::type_index> From() const override { return std::type_index(typeid(TFrom)); }
    std::type_index To() const override { return std::type_index(typeid(TTo)); }
};

}  // namespace level
