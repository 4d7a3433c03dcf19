// Event sources of the stand-in host. Handlers are kept by owner key and removed by key in one
// call. Delivery runs over a snapshot and keeps each handler alive until its call returns, so a
// handler may remove itself, other handlers, or delete its owner while it runs; a handler
// removed during a delivery is not called any more in it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace host {

template <class Signature>
class EventSource {
 public:
  using Fn = std::function<Signature>;

  bool Add(const std::wstring& owner, Fn fn) {
    if (!fn) return false;
    m_entries.push_back({owner, std::make_shared<Fn>(std::move(fn))});
    return true;
  }

  // Removes every handler of owner; answers how many were removed.
  size_t Remove(const std::wstring& owner) {
    const size_t before = m_entries.size();
    std::erase_if(m_entries, [&](const Entry& e) { return e.owner == owner; });
    return before - m_entries.size();
  }

  void Clear() { m_entries.clear(); }
  size_t Count() const { return m_entries.size(); }
  size_t Count(const std::wstring& owner) const {
    size_t n = 0;
    for (const auto& e : m_entries) n += e.owner == owner;
    return n;
  }

  // Calls every handler with args, in the order they were added.
  template <class... Args>
  void Raise(Args&&... args) {
    ForEach([&](Fn& fn) {
      fn(args...);
      return true;
    });
  }

  // Calls every handler and answers whether all of them answered true (a source without
  // handlers answers true). Every handler is asked, also after a false answer.
  template <class... Args>
  bool RaiseAll(Args&&... args) {
    bool all = true;
    ForEach([&](Fn& fn) {
      all = bool(fn(args...)) && all;
      return true;
    });
    return all;
  }

  // Like RaiseAll, but stops at the first false answer.
  template <class... Args>
  bool RaiseUntilRefused(Args&&... args) {
    bool all = true;
    ForEach([&](Fn& fn) {
      all = bool(fn(args...));
      return all;
    });
    return all;
  }

 private:
  struct Entry {
    std::wstring owner;
    std::shared_ptr<Fn> fn;
  };

  template <class Visit>
  void ForEach(Visit&& visit) {
    const std::vector<Entry> snapshot = m_entries;
    for (const Entry& e : snapshot) {
      if (!StillRegistered(e.fn)) continue;
      std::shared_ptr<Fn> keep = e.fn;
      if (!visit(*keep)) break;
    }
  }
  bool StillRegistered(const std::shared_ptr<Fn>& fn) const {
    for (const auto& e : m_entries)
      if (e.fn == fn) return true;
    return false;
  }

  std::vector<Entry> m_entries;
};

}  // namespace host
