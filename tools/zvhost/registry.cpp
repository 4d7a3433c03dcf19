#include "registry.h"

namespace zvhost {

bool Registry::Add(const std::string& name, Handler handler) {
  if (m_commands.emplace(name, std::move(handler)).second) return true;
  m_duplicates.push_back(name);
  return false;
}

const Handler* Registry::Find(const std::string& name) const {
  const auto it = m_commands.find(name);
  return it == m_commands.end() ? nullptr : &it->second;
}

}  // namespace zvhost
