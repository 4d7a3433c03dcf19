// Thread standards of the host's settings: the listed thread library files and their tables.
#include "host/threads.h"
#include "script.h"

namespace {

using host::JsonObject;

std::vector<host::ThreadFileEntry>& Files(zvhost::Session& session) {
  return session.driver.host().Settings().ThreadFiles();
}

const host::ThreadFileEntry& Entry(zvhost::Session& session, const zvhost::Args& args) {
  const int i = args.Int(0);
  const auto& files = Files(session);
  if (i < 0 || i >= static_cast<int>(files.size()))
    throw zvhost::ScriptError("no thread file " + args.Word(0));
  return files[i];
}

}  // namespace

// threads: one line per listed file, read afresh (a file that does not load shows why).
ZVHOST_COMMAND("threads", "threads") {
  args.Expect(0);
  const auto& files = Files(session);
  for (size_t i = 0; i < files.size(); ++i) {
    JsonObject line;
    line.Set("thread", static_cast<int>(i))
        .Set("path", files[i].path.wstring())
        .Set("enabled", files[i].enabled);
    std::string error;
    if (auto table = host::ReadThreadTable(files[i].path.wstring(), error))
      line.Set("name", table->GetName())
          .Set("taper", table->GetTaperAngle())
          .Set("rows", table->GetThreadCount());
    else
      line.Set("error", error);
    session.Print(line);
  }
}

// thread I: the rows of file I.
ZVHOST_COMMAND("thread", "thread I") {
  args.Expect(1);
  const host::ThreadFileEntry& entry = Entry(session, args);
  std::string error;
  auto table = host::ReadThreadTable(entry.path.wstring(), error);
  if (!table) {
    session.Print(JsonObject().Set("thread", args.Int(0)).Set("error", error));
    return;
  }
  for (const host::ThreadRow& row : table->Rows())
    session.Print(JsonObject()
                      .Set("diameter", row.diameter)
                      .Set("pitch", row.pitch)
                      .Set("marking", row.marking)
                      .Set("l", row.l)
                      .Set("l1", row.l1)
                      .Set("l2", row.l2));
}

// threadfile add "PATH" on|off | threadfile clear: changes the settings' list.
ZVHOST_COMMAND("threadfile", "threadfile add \"PATH\" on|off | threadfile clear") {
  args.Expect(1, 3);
  if (args.Word(0) == "clear" && args.Size() == 1) {
    Files(session).clear();
  } else if (args.Word(0) == "add" && args.Size() == 3) {
    Files(session).push_back({std::filesystem::path(args.Word(1)), args.OnOff(2)});
  } else {
    throw zvhost::ScriptError("expected threadfile add \"PATH\" on|off or threadfile clear");
  }
}

// threaddialog "NAME" DIAMETER PITCH | threaddialog cancel: the answer of the next thread dialog.
ZVHOST_COMMAND("threaddialog", "threaddialog \"NAME\" DIAMETER PITCH | threaddialog cancel") {
  if (args.Size() == 1 && args.Word(0) == "cancel") {
    session.driver.AnswerNextThreadDialog(std::nullopt);
    return;
  }
  args.Expect(3);
  session.driver.AnswerNextThreadDialog(
      host::ThreadAnswer{args.Text(0), args.Coordinate(1), args.Coordinate(2)});
}
