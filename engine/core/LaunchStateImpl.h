#pragma once
// The definitions of LaunchScope, for the one file of each service that defines its state; that file
// instantiates the scope for it.
#include "engine/core/LaunchState.h"

namespace engine {

template <class State>
LaunchScope<State>::LaunchScope() : state_(std::make_unique<State>()), previous_(active_) {
    active_ = state_.get();
}

template <class State>
LaunchScope<State>::~LaunchScope() {
    active_ = previous_;
}

template <class State>
State& LaunchScope<State>::current() {
    if (active_) return *active_;
    static State standalone;
    return standalone;
}

}  // namespace engine
