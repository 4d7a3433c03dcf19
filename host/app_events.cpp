/*
 * Clears or counts one owner's handlers over all four application event sources; a new source must
 * join both methods.
 */
#include "host/app_events.h"

namespace host {

void ApplicationEvents::RemoveHandlers(const std::wstring& owner) {
  created.Remove(owner);
  opened.Remove(owner);
  destroying.Remove(owner);
  keyUp.Remove(owner);
}

size_t ApplicationEvents::Count(const std::wstring& owner) const {
  return created.Count(owner) + opened.Count(owner) + destroying.Count(owner) + keyUp.Count(owner);
}

}  // namespace host
