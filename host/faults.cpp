#include "host/faults.h"

namespace host {

bool Faults::Fails(const std::string& call) {
  for (auto it = m_armed.begin(); it != m_armed.end(); ++it) {
    if (it->call != call) continue;
    const Fault fault = *it;
    m_armed.erase(it);
    if (!fault.throws) return true;
    m_thrown.assign(fault.text.begin(), fault.text.end());
    m_thrown.push_back(L'\0');
    throw static_cast<wchar_t*>(m_thrown.data());
  }
  return false;
}

}  // namespace host
