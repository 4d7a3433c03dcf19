// The table of zvhost's script commands by name, apart from the commands themselves so that it
// can be tested alone.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace zvhost {

class Session;
class Args;

using Handler = std::function<void(Session&, const Args&)>;

class Registry {
 public:
  // False, keeping the first, for a name registered already: one command would otherwise shadow
  // another without a word. Such names are listed by Duplicates.
  bool Add(const std::string& name, Handler handler);
  // Null for a name not registered.
  const Handler* Find(const std::string& name) const;
  const std::vector<std::string>& Duplicates() const { return m_duplicates; }
  const std::map<std::string, Handler>& All() const { return m_commands; }

 private:
  std::map<std::string, Handler> m_commands;
  std::vector<std::string> m_duplicates;
};

}  // namespace zvhost
