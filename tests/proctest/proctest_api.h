// What the process-framework test module and the tests that load it share: how its test
// command behaves and what it saw. The module exports ProcTestState() returning the one instance.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "zellib_res.h"

namespace proctest {

// Command numbers the module's dispatcher serves.
enum Command {
  kCommand2D = 1,     // the modeless 2D test command
  kCommand3D = 2,     // the modeless 3D test command
  kCommandPanel = 3,  // a panel on a stand-alone property manager, no process
  kCommandModal = 4,  // a panel command whose process runs modally inside the command's call
};

// What the modal command ended with.
enum ModalResult { kModalNone = 0, kModalOk = 1, kModalCancel = 2 };

// Resource ids the test command uses, from the library's list.
constexpr int kCaption = IDS_SIMPLE_HOLE;
constexpr int kSecondTab = IDS_HOLE;
constexpr int kEditStr = IDS_BASE_POINT;
constexpr int kSpin = IDS_ANGLE;
constexpr int kCheck = IDS_L1;
constexpr int kEditList = IDS_BASE_OBJECT;
constexpr int kGroup = IDS_COORD;
constexpr int kButtons = IDS_BY_NORMAL;
constexpr int kPrompt = IDS_HINT_BASE_POINT;
constexpr int kCopyPrompt = IDS_HINT_HOLE_PROP_COPY_OBJ_SELECT;

struct State {
  // Behaviour of the next command.
  bool buttonClickAnswer = true;
  bool changeValueAnswer = true;
  bool placementAnswer = true;
  bool filterAnswer = true;
  bool throwInShowControls = false;
  std::wstring throwText;
  bool secondTab = false;
  bool snapOffAtStart = true;
  // Ends the command from inside OnChangeControlValue (which must then answer false).
  bool endOnValueChange = false;
  // Makes OnChangeControlValue throw: 1 the wide throwText, 2 something else.
  int throwOnValueChange = 0;

  // What happened.
  std::vector<std::string> trace;
  int constructed = 0;
  int destroyed = 0;
  int showControls = 0;
  int redraws = 0;
  bool lastStart = false;
  std::vector<std::string> registryAtEnd;
  // Live sinks in the library's registry.
  size_t (*registrySize)() = nullptr;
  // The number the last register call gave: the command that started last, 0 after a stop.
  int running = 0;
  // The module stands in for the library's entry unit, so this is its own register, keyed by
  // the transfer service's document reference of the document each call was given.
  std::map<int, int> runningByDoc;

  // The modal command: its result, the text of its edit when it was accepted, and the sinks
  // alive while its process ran.
  ModalResult modalResult = kModalNone;
  std::wstring modalText;
  size_t sinksWhileModal = 0;

  void Reset() { *this = State{registrySize}; }
  explicit State(size_t (*size)() = nullptr) : registrySize(size) {}
};

}  // namespace proctest

extern "C" proctest::State* ProcTestState();
