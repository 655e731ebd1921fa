#pragma once
// The state of a process-wide service (the clock, the paths, the fonts...) for one launch of the game. The
// runtime keeps one scope of each service while a launch lasts, so nothing set during one launch is seen by
// the next; a test keeps its own to start clean and leave nothing behind. With no scope alive (tools), a
// standalone state made on first use answers.
#include <memory>

namespace engine {

template <class State>
class LaunchScope {
  public:
    // Makes a fresh state the current one until the scope ends; scopes of one service nest and
    // end in the reverse order.
    LaunchScope();
    ~LaunchScope();
    LaunchScope(const LaunchScope&) = delete;
    LaunchScope& operator=(const LaunchScope&) = delete;

    // The innermost live scope's state, else the standalone one.
    static State& current();

  private:
    std::unique_ptr<State> state_;
    State* previous_;
    static inline State* active_ = nullptr;
};

}  // namespace engine
