// Process and panel commands: the user on the running process and its panel, the open panel,
// the queue of a modal process, faults of the next host calls and document snapping.
#include "script.h"

namespace {

using host::JsonObject;

// A user action: the script's word, its usage, the host's action, how many numbers it takes
// (the last ones optional from minNumbers on) and whether a text follows them. Only placements
// take real numbers; every other number is an id, index, flag or screen position.
struct ActionSpec {
  const char* command;
  const char* usage;
  host::UserActionKind action;
  size_t minNumbers;
  size_t maxNumbers;
  bool text;
};

using K = host::UserActionKind;

constexpr ActionSpec kActions[] = {
    {"move", "move X Y [ANGLE]", K::Move, 2, 3, false},
    {"click", "click X Y [ANGLE]", K::Click, 2, 3, false},
    {"button", "button N", K::Button, 1, 1, false},
    {"command", "command N", K::Command, 1, 1, false},
    {"set", "set ID VALUE", K::SetValue, 1, 1, true},
    {"check", "check ID INDEX 0|1", K::CheckItem, 3, 3, false},
    {"selectitem", "selectitem ID INDEX 0|1", K::SelectItem, 3, 3, false},
    {"listcmd", "listcmd ID N", K::ListCommand, 2, 2, false},
    {"abort", "abort", K::Abort, 0, 0, false},
    {"stop", "stop", K::Stop, 0, 0, false},
    {"procactivate", "procactivate", K::ActivateProcess, 0, 0, false},
    {"buttonupdate", "buttonupdate N", K::ButtonUpdate, 1, 1, false},
    {"focus", "focus ID 0|1", K::Focus, 2, 2, false},
    {"usermenu", "usermenu ID MENU", K::UserMenu, 2, 2, false},
    {"dblclick", "dblclick ID INDEX", K::DoubleClick, 2, 2, false},
    {"contextmenu", "contextmenu X Y", K::ContextMenu, 2, 2, false},
    {"fillcontext", "fillcontext", K::FillContext, 0, 0, false},
    {"panelactivate", "panelactivate", K::PanelActivate, 0, 0, false},
    {"deactivate", "deactivate", K::PanelDeactivate, 0, 0, false},
    {"mouse", "mouse ID BUTTON POINT", K::MouseEnterLeave, 3, 3, false},
    {"filter", "filter [ID]", K::Filter, 0, 1, false},
    {"pick", "pick ID", K::Pick, 1, 1, false},
    {"frame", "frame TYPE ID...", K::Frame, 1, 1000, false},
    {"group", "group COUNT TYPE", K::Group, 2, 2, false},
    {"cell", "cell ID ROW COL TEXT", K::EditCell, 3, 3, true},
};

const ActionSpec* Find(const std::string& command) {
  for (const auto& spec : kActions)
    if (command == spec.command) return &spec;
  return nullptr;
}

// Reads the action's words from index first on.
host::UserAction Parse(const ActionSpec& spec, const zvhost::Args& args, size_t first) {
  const size_t words = args.Size() - first;
  const size_t min = spec.minNumbers + (spec.text ? 1 : 0);
  const size_t max = spec.maxNumbers + (spec.text ? 1 : 0);
  if (words < min || words > max) throw zvhost::ScriptError("wrong number of arguments");
  host::UserAction action{spec.action, {}, L""};
  const size_t numbers = spec.text ? words - 1 : words;
  const bool reals = action.kind == K::Move || action.kind == K::Click;
  for (size_t i = 0; i < numbers; ++i)
    action.numbers.push_back(reals ? args.Real(first + i) : double(args.Int(first + i)));
  if (spec.text) action.text = args.Text(first + numbers);
  return action;
}

void Perform(zvhost::Session& session, const zvhost::Args& args, const ActionSpec& spec) {
  session.EnsureLoaded();
  const host::UserAction action = Parse(spec, args, 0);
  const host::ActionResult result = session.driver.Act(action.kind, action.numbers, action.text);
  JsonObject out;
  out.Set("action", spec.command).Set("done", result.done);
  for (const auto& [key, value] : result.answer.Fields()) out.SetValue(key, value);
  session.Print(out);
}

struct Registrar {
  Registrar() {
    for (const auto& spec : kActions)
      zvhost::RegisterCommand(
          spec.command, spec.usage,
          [&spec](zvhost::Session& s, const zvhost::Args& a) { Perform(s, a, spec); });
  }
} const registrar;

}  // namespace

ZVHOST_COMMAND("panel", "panel") {
  args.Expect(0);
  session.Print(session.driver.PanelView());
}

ZVHOST_COMMAND("process", "process [DOC]") {
  args.Expect(0, 1);
  if (args.Has(0) && !session.driver.host().FindDocument(args.Int(0)))
    throw zvhost::ScriptError("no document " + args.Word(0));
  host::ProcessCore* process = session.driver.Process(args.Has(0) ? args.Int(0) : 0);
  session.Print(process ? process->Describe() : JsonObject().Set("process", 0));
}

ZVHOST_COMMAND("queue", "queue ACTION ... | queue panel") {
  if (!args.Has(0)) throw zvhost::ScriptError("which action?");
  // A look at the panel, printed when the modal run reaches it.
  if (args.Word(0) == "panel") {
    args.Expect(1);
    session.driver.host().onQueuedPanel = [&session] { session.Print(session.driver.PanelView()); };
    session.driver.Queue(K::ShowPanel);
    return;
  }
  const ActionSpec* spec = Find(args.Word(0));
  if (!spec) throw zvhost::ScriptError("no action " + args.Word(0));
  std::vector<std::string> rest;
  for (size_t i = 1; i < args.Size(); ++i) rest.push_back(args.Word(i));
  // The usage of queue cannot say what each action takes: the error does.
  const host::UserAction action = [&] {
    try {
      return Parse(*spec, zvhost::Args(rest), 0);
    } catch (const zvhost::ScriptError& e) {
      throw zvhost::ScriptError(std::string(e.what()) + " (queue " + spec->usage + ")");
    }
  }();
  session.driver.Queue(action.kind, action.numbers, action.text);
}

ZVHOST_COMMAND("fail", "fail CALL") {
  args.Expect(1);
  if (!session.driver.FailNext(args.Word(0)))
    throw zvhost::ScriptError("no host call " + args.Word(0));
}

ZVHOST_COMMAND("throw", "throw CALL TEXT") {
  args.Expect(2);
  if (!session.driver.ThrowOnNext(args.Word(0), args.Text(1)))
    throw zvhost::ScriptError("no host call " + args.Word(0));
}

ZVHOST_COMMAND("snap", "snap DOC [0|1]") {
  args.Expect(1, 2);
  const int doc = args.Int(0);
  // Reading is as strict as setting: any other document would only ever print "off".
  if (doc <= 0 || !session.driver.Doc2D(doc))
    throw zvhost::ScriptError("no 2D document " + args.Word(0));
  if (args.Has(1)) session.driver.SetSnap(doc, args.OnOff(1));
  session.Print(JsonObject().Set("doc", doc).Set("snap", session.driver.SnapOn(doc)));
}
