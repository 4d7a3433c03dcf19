/*
 * Keeps a function-local static list of live events objects, filled by constructors and emptied by
 * destructors, which one static call walks to clear handlers.
 */
#include "host/handlers.h"

#include <algorithm>
#include <vector>

namespace host {

namespace {
std::vector<HandlerHolder*>& Holders() {
  static std::vector<HandlerHolder*> holders;
  return holders;
}
}  // namespace

HandlerHolder::HandlerHolder() { Holders().push_back(this); }
HandlerHolder::~HandlerHolder() { std::erase(Holders(), this); }
void HandlerHolder::ClearEveryHandler() {
  for (HandlerHolder* h : Holders()) h->ClearHandlers();
}

}  // namespace host
