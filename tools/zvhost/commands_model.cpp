// The model of a 3D document as the user builds it: parts, 3D points and local coordinate
// systems, renamed and deleted.
#include "script.h"

namespace zvhost {

namespace {

void PrintModelObject(Session& session, int id) {
  // The add calls of this file answer 0 when nothing was created. That one value covers both
  // causes, so the message names both.
  if (!id) throw ScriptError("no active model, or no such part");
  session.Print(host::JsonObject().Set("object", id));
}

// Trailing options "angle A", "in PART" and "name TEXT" (where allowed) from index from on.
struct ModelOptions {
  // These defaults go to the driver when an option is left out: angle 0, part 0 and an empty name.
  double angle = 0;
  int in = 0;
  std::wstring name;
};

// The three flags say which options the calling kind allows. A word that is known but not allowed
// falls through to the same error as an unknown one. If an option is repeated, the last value
// wins.
ModelOptions ReadModelOptions(const Args& args, size_t from, bool angle, bool in, bool name) {
  ModelOptions o;
  for (size_t i = from; i < args.Size(); ++i) {
    const std::string& word = args.Word(i);
    // Every option is a pair, so this one check covers all the reads below. Each read steps i onto
    // the value, and the loop then steps to the next option.
    if (!args.Has(i + 1)) throw ScriptError("'" + word + "' needs a value");
    if (word == "angle" && angle)
      o.angle = args.Real(++i);
    else if (word == "in" && in)
      o.in = args.Int(++i);
    else if (word == "name" && name)
      o.name = args.Text(++i);
    else
      throw ScriptError("unexpected '" + word + "'");
  }
  return o;
}

}  // namespace

ZVHOST_ADD_KIND("part", "add part NAME X Y Z [angle A] [in PART]", false) {
  host::Driver& d = session.driver;
  // Word 0 is the kind itself, so NAME X Y Z makes five words, and options start at index 5.
  if (args.Size() < 5) throw ScriptError("too few arguments");
  const ModelOptions o = ReadModelOptions(args, 5, true, true, false);
  PrintModelObject(
      session, d.AddPart(args.Text(1), args.Real(2), args.Real(3), args.Real(4), o.angle, o.in));
}

ZVHOST_ADD_KIND("point3d", "add point3d X Y Z [name \"NAME\"] [in PART]", false) {
  host::Driver& d = session.driver;
  if (args.Size() < 4) throw ScriptError("too few arguments");
  const ModelOptions o = ReadModelOptions(args, 4, false, true, true);
  PrintModelObject(session, d.AddPoint3D(args.Real(1), args.Real(2), args.Real(3), o.name, o.in));
}

ZVHOST_ADD_KIND("lcs", "add lcs \"NAME\" X Y Z [angle A]", false) {
  host::Driver& d = session.driver;
  if (args.Size() < 5) throw ScriptError("too few arguments");
  // Only angle is allowed here, so "in" and "name" are reported as unexpected.
  const ModelOptions o = ReadModelOptions(args, 5, true, false, false);
  PrintModelObject(
      session, d.AddLocalSystem(args.Text(1), args.Real(2), args.Real(3), args.Real(4), o.angle));
}

}  // namespace zvhost

ZVHOST_COMMAND("rename", "rename ID \"NAME\"") {
  args.Expect(2);
  if (!session.driver.RenameModelObject(args.Int(0), args.Text(1)))
    throw zvhost::ScriptError("no model object " + args.Word(0) + " in the active model");
}
