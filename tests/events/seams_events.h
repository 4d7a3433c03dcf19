// The entry-unit functions the sinks call, answered by the test, and the in-process host.
#pragma once

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "host/host.h"

namespace seams {

struct EventsState {
  // (command, document reference) pairs that count as running.
  std::set<std::pair<int, int>> running;
  int currentDoc = 0;  // what RunCurrentDoc answers
  // The warnings shown for what a handler threw: the wide text, or "unexpected".
  std::vector<std::wstring> shown;
};

EventsState& Events();

// A fresh stand-in host in a temporary folder, with this library known to the manager; the
// library's application global points at it.
class InProcessHost {
 public:
  InProcessHost();
  ~InProcessHost();
  host::Host& operator*() { return *m_host; }
  host::Host* operator->() { return m_host.get(); }

 private:
  std::filesystem::path m_folder;
  std::unique_ptr<host::Host> m_host;
};

}  // namespace seams
