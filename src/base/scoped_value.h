// A scope guard that gives a variable a value for as long as the guard lives and puts
// the earlier value back when it goes, also when an exception (a stop request) unwinds
// through it, so that nobody restores state by hand in a catch.
#pragma once

#include <utility>

namespace vfs {

template <typename T>
class ScopedValue {
 public:
  ScopedValue(T& place, T value) : place_(place), earlier_(std::exchange(place, std::move(value))) {}
  ~ScopedValue() { place_ = std::move(earlier_); }
  ScopedValue(const ScopedValue&) = delete;
  ScopedValue& operator=(const ScopedValue&) = delete;

 private:
  T& place_;
  T earlier_;
};

}  // namespace vfs
