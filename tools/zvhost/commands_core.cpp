// Core script commands: loading, documents, the library's callbacks, dialogs and the journal.
#include <filesystem>
#include <set>

#include "script.h"

namespace {

using host::JsonObject;

// The document commands below differ only in the kind they hand over. The one optional word is the
// name; without it the driver gets an empty name, and the number it returns is printed as "doc".
void NewDocument(zvhost::Session& session, const zvhost::Args& args,
                 zvapi::zvDocumentTypeEnum kind) {
  args.Expect(0, 1);
  const int doc = session.driver.NewDocument(kind, args.Has(0) ? args.Text(0) : L"");
  session.Print(JsonObject().Set("doc", doc));
}

}  // namespace

// Refused once the library is loaded, so it must also stand before any command that loads on
// demand through EnsureLoaded, such as run, state, version or menu.
ZVHOST_COMMAND("testmode", "testmode on|off") {
  args.Expect(1);
  if (session.driver.IsLoaded()) throw zvhost::ScriptError("testmode must come before load");
  session.driver.SetTestMode(args.OnOff(0));
}

// Commands that need the library call EnsureLoaded themselves; a script needs this one only to
// choose the moment of loading.
ZVHOST_COMMAND("load", "load") {
  args.Expect(0);
  session.EnsureLoaded();
}

ZVHOST_COMMAND("drawing", "drawing [NAME]") {
  NewDocument(session, args, zvapi::zvDocumentDrawing);
}
ZVHOST_COMMAND("fragment", "fragment [NAME]") {
  NewDocument(session, args, zvapi::zvDocumentFragment);
}
ZVHOST_COMMAND("model", "model [NAME]") { NewDocument(session, args, zvapi::zvDocumentPart); }
ZVHOST_COMMAND("specification", "specification [NAME]") {
  NewDocument(session, args, zvapi::zvDocumentSpecification);
}
ZVHOST_COMMAND("textdoc", "textdoc [NAME]") {
  NewDocument(session, args, zvapi::zvDocumentTextual);
}
ZVHOST_COMMAND("assembly", "assembly [NAME]") {
  NewDocument(session, args, zvapi::zvDocumentAssembly);
}
// A sketch has its own driver call, which takes no document kind, so it does not go through
// NewDocument; the argument rule and the printed line are the same.
ZVHOST_COMMAND("sketch", "sketch [NAME]") {
  args.Expect(0, 1);
  const int doc = session.driver.NewSketch(args.Has(0) ? args.Text(0) : L"");
  session.Print(JsonObject().Set("doc", doc));
}

ZVHOST_COMMAND("activate", "activate N") {
  args.Expect(1);
  if (!session.driver.Activate(args.Int(0)))
    throw zvhost::ScriptError("no document " + args.Word(0));
}

ZVHOST_COMMAND("close", "close N") {
  args.Expect(1);
  if (!session.driver.Close(args.Int(0))) throw zvhost::ScriptError("no document " + args.Word(0));
}

ZVHOST_COMMAND("run", "run N") {
  args.Expect(1);
  session.EnsureLoaded();
  // The state is asked before the command runs, since running it may change the very state that
  // the printed reason is to explain.
  const unsigned command = args.CommandNumber(0);
  // A command the host shows disabled may still reach the library (not every way to start a
  // command asks its state first): say why it is disabled, then run it as before, so that a run
  // that does nothing is not silent.
  const host::CommandState state = session.driver.State(int(command));
  // Only a disabled command prints here: `run 7` then gives a line with run 7, enabled false and
  // the reason, and 7 is run all the same.
  if (!state.enable)
    session.Print(
        JsonObject().Set("run", int(command)).Set("enabled", false).Set("reason", state.reason));
  session.driver.RunCommand(command);
}

// Asks for the state without running the command, and prints the reason whether or not it is
// enabled.
ZVHOST_COMMAND("state", "state N") {
  args.Expect(1);
  session.EnsureLoaded();
  const int command = args.Int(0);
  const host::CommandState state = session.driver.State(command);
  session.Print(JsonObject()
                    .Set("command", command)
                    .Set("enable", state.enable)
                    .Set("checked", state.checked)
                    .Set("reason", state.reason));
}

ZVHOST_COMMAND("version", "version") {
  args.Expect(0);
  session.EnsureLoaded();
  const host::Version v = session.driver.GetVersion();
  session.Print(JsonObject()
                    .Set("major", v.major)
                    .Set("minor", v.minor)
                    .Set("release", v.release)
                    .Set("build", v.build));
}

ZVHOST_COMMAND("menu", "menu") {
  args.Expect(0);
  session.EnsureLoaded();
  session.Print(JsonObject().Set("menu", session.driver.MenuId()));
}

ZVHOST_COMMAND("answer", "answer N") {
  args.Expect(1);
  const int answer = args.Int(0);
  // Checked before it is handed on, so `answer 3` fails at its own line of the script and not
  // later, when a dialog would use it.
  if (answer != zvapi::zvButtonOk && answer != zvapi::zvButtonCancel &&
      answer != zvapi::zvButtonYes && answer != zvapi::zvButtonNo)
    throw zvhost::ScriptError("a dialog answer is 1 (OK), 2 (cancel), 6 (yes) or 7 (no), not " +
                              args.Word(0));
  session.driver.AnswerNextMessage(answer);
}

// Paths are full, as the host's dialogs answer them.
std::filesystem::path FullPath(const std::string& path) {
  // An empty path is kept empty instead of being passed to absolute(). Any other relative path is
  // resolved against the current directory: `out/a` run from /work becomes /work/out/a.
  return path.empty() ? std::filesystem::path() : std::filesystem::absolute(path);
}

// An empty word is allowed here and reaches the driver as an empty path, while `save` refuses one.
ZVHOST_COMMAND("file", "file \"PATH\"") {
  args.Expect(1);
  session.driver.AnswerNextFileDialog(FullPath(args.Word(0)));
}

ZVHOST_COMMAND("save", "save DOC \"PATH\"") {
  args.Expect(2);
  // Must come before FullPath, which lets an empty path through unchanged.
  if (args.Word(1).empty()) throw zvhost::ScriptError("no path");
  std::string error;
  if (!session.driver.SaveDocument(args.Int(0), FullPath(args.Word(1)), error))
    throw zvhost::ScriptError(error);
}

// help [COMMAND]: the usage of every command, or of one (of every kind for `add`), one a line.
ZVHOST_COMMAND("help", "help [COMMAND]") {
  args.Expect(0, 1);
  if (!args.Has(0)) {
    for (const auto& [name, command] : zvhost::Commands().All())
      session.out << command.usage << '\n';
    return;
  }
  const std::string& name = args.Word(0);
  const zvhost::Command* command = zvhost::Commands().Find(name);
  if (!command) throw zvhost::ScriptError(zvhost::UnknownCommand(name));
  session.out << command->usage << '\n';
  // The kinds live in a table of their own, so plain `help` shows only the one usage line of
  // `add`, and `help add` follows that line with each kind's.
  if (name == "add")
    for (const auto& [kind, add] : zvhost::AddKinds().All()) session.out << add.usage << '\n';
}

// journal [KIND...]: the entries since the last `journal`, optionally only those of some kinds.
ZVHOST_COMMAND("journal", "journal [KIND...]") {
  // Without words the set is empty, which below means no filter; a kind named twice counts once.
  const std::set<std::string> kinds = [&] {
    std::set<std::string> k;
    for (size_t i = 0; i < args.Size(); ++i) k.insert(args.Word(i));
    return k;
  }();
  // The filter works on entries already taken, so those it leaves out are not kept for a later
  // `journal`.
  for (const auto& entry : session.driver.TakeJournal())
    if (kinds.empty() || kinds.count(entry.Kind())) session.out << entry.ToJson() << '\n';
}
