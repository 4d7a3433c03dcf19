// Faults the driver arms for the next calls of host operations.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace host {

// Faults the driver arms for the next call of a host operation, by the operation's name: a
// failure makes the call answer null or false and change nothing; a throw makes it throw the
// given wide text as a wchar_t*.
class Faults {
 public:
  void FailNext(const std::string& call) { m_armed.push_back({call, false, {}}); }
  void ThrowOnNext(const std::string& call, std::wstring text) {
    m_armed.push_back({call, true, std::move(text)});
  }
  // True when the call is to fail; throws when a throw is armed for it. Each armed fault is used
  // once.
  bool Fails(const std::string& call);
  bool Armed() const { return !m_armed.empty(); }

 private:
  struct Fault {
    std::string call;
    bool throws;
    std::wstring text;
  };
  std::vector<Fault> m_armed;
  // The text thrown last; it lives on until the next throw, since the catcher reads it later.
  std::vector<wchar_t> m_thrown;
};

}  // namespace host
