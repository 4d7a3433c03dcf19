// The events objects of panels and processes, known so that their handlers can all be dropped.
#pragma once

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

}  // namespace host
