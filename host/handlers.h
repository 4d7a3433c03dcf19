// The events objects of panels and processes, known so that their handlers can all be dropped.
#pragma once

#include <cstddef>
#include <string>

namespace host {

// An events object of a panel or a process. Every live one is known, so that the host can drop
// all their handlers before the code of the library that registered them is unloaded.
class HandlerHolder {
 public:
  HandlerHolder();
  virtual ~HandlerHolder();
  HandlerHolder(const HandlerHolder&) = delete;
  HandlerHolder& operator=(const HandlerHolder&) = delete;
  virtual void ClearHandlers() = 0;
  static void ClearEveryHandler();
};

// Removing, clearing and counting the handlers of every event source of an events object, which
// names its sources once, in its static Sources(self, f).
template <class Self>
void RemoveFromSources(Self& self, const std::wstring& owner) {
  Self::Sources(self, [&](auto& source) { source.Remove(owner); });
}

template <class Self>
void ClearSources(Self& self) {
  Self::Sources(self, [](auto& source) { source.Clear(); });
}

template <class Self>
size_t CountInSources(const Self& self) {
  size_t n = 0;
  Self::Sources(self, [&](const auto& source) { n += source.Count(); });
  return n;
}

template <class Self>
size_t CountInSources(const Self& self, const std::wstring& owner) {
  size_t n = 0;
  Self::Sources(self, [&](const auto& source) { n += source.Count(owner); });
  return n;
}

}  // namespace host
