// The library's command table: every command number once, with the rule of its menu state, the
// document its entry needs, and its entry. RunCommand and LibCommandState both read it.
#pragma once

#include "zvapi/zvapi.h"

// How the menu shows a command.
enum class MenuRule {
  Host,           // the host's own enable flag and reason stay
  Doc2D,          // a drawing or fragment is active
  Selection,      // a drawing or fragment is active and has a selection
  Specification,  // a specification is active, or one attached to the document is
  Doc3D,          // a 3D model is active; never checked
  Always,         // always enabled
  FindPanel,      // always enabled; checked while the find-and-replace panel is open
};

// The active document the dispatcher requires before it calls a command's entry.
enum class Needs {
  Anything,     // the entry looks for itself
  Doc2D,        // without a drawing or fragment nothing happens
  Doc2DOrWarn,  // without a drawing or fragment the user is told so
  Doc3D,        // without a 3D model nothing happens
};

struct CommandCall {
  int id;
  zvapi::IZelvraDocument2DPtr doc2D;
  zvapi::IZelvraDocument3DPtr doc3D;
};

using CommandEntry = void (*)(const CommandCall&);

struct CommandRow {
  int id;
  MenuRule menu;
  Needs needs;
  CommandEntry entry;  // null: the number has a menu state but nothing to run
};

// The row of a command number; null for a number the library does not serve.
const CommandRow* FindCommand(int id);
