// A scope guard that runs a step when the scope is left, normally or by an exception (a
// stop request), for the steps that put the screen back. The step must not throw: it
// may run while an exception unwinds. Guards run in the reverse order of their making.
#pragma once

#include <utility>

namespace vfs {

template <typename Step>
class ScopeExit {
 public:
  explicit ScopeExit(Step step) : step_(std::move(step)) {}
  ~ScopeExit() { step_(); }
  ScopeExit(const ScopeExit&) = delete;
  ScopeExit& operator=(const ScopeExit&) = delete;

 private:
  Step step_;
};

}  // namespace vfs
