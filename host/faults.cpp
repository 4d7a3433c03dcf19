/*
 * Keeps a queue of armed faults that operations consult by name through Fails, which counts the
 * call and uses up the earliest entry for that name.
 */
#include "host/faults.h"

namespace host {

bool Faults::FailNext(const std::string& call) {
  if (!IsFaultCall(call)) return false;
  m_armed.push_back({call, false, {}});
  return true;
}

bool Faults::ThrowOnNext(const std::string& call, std::wstring text, int skip) {
  if (!IsFaultCall(call) || skip < 0) return false;
  m_armed.push_back({call, true, std::move(text), skip});
  return true;
}

bool Faults::Fails(FaultCall call) {
  ++m_counts[call.index];
  for (auto it = m_armed.begin(); it != m_armed.end(); ++it) {
    if (it->call != call.name) continue;
    // Only the first entry for the name is looked at. With skips 1 and 0 armed in that order, call
    // one passes, call two hits the first fault and call three the second.
    if (it->skip > 0) {
      --it->skip;
      return false;
    }
    const Fault fault = *it;
    m_armed.erase(it);
    if (!fault.throws) return true;
    m_thrown.assign(fault.text.begin(), fault.text.end());
    m_thrown.push_back(L'\0');
    throw static_cast<wchar_t*>(m_thrown.data());
  }
  return false;
}

std::vector<std::string> Faults::Unfired() const {
  std::vector<std::string> calls;
  for (const Fault& fault : m_armed) calls.push_back(fault.call);
  return calls;
}

}  // namespace host
