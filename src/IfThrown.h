// Work that a host call throwing part-way would leave half done in a drawing (an object made but
// not finished, a temporary group not removed, a handler still registered): the guard's action
// takes it back while the exception passes, and only then; the ordinary paths stay as they are.
#pragma once

#include <exception>
#include <utility>

namespace zl {

template <class Action>
class IfThrown {
 public:
  explicit IfThrown(Action action) : m_action(std::move(action)) {}
  IfThrown(const IfThrown&) = delete;
  IfThrown& operator=(const IfThrown&) = delete;

  ~IfThrown() {
    if (std::uncaught_exceptions() <= m_pending) return;
    // The first exception is the one that counts: a second one from taking back is dropped.
    try {
      m_action();
    } catch (...) {
    }
  }

 private:
  Action m_action;
  int m_pending = std::uncaught_exceptions();
};

}  // namespace zl
