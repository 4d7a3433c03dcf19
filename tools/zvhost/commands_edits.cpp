// The user's edits of objects: delete, move and turn, and the hot points of library objects.
#include "host/drawing.h"
#include "host/json.h"
#include "script.h"
#include "split.h"

namespace {

using host::JsonObject;

ZVHOST_COMMAND("delete") {
  args.Expect(1);
  if (!session.driver.DeleteObject(args.Int(0)))
    throw zvhost::ScriptError("no object " + args.Word(0) + " in the active drawing");
}

ZVHOST_COMMAND("moveobj") {
  args.Expect(3);
  if (!session.driver.MoveObject(args.Int(0), args.Coordinate(1), args.Coordinate(2)))
    throw zvhost::ScriptError("no object " + args.Word(0) + " in the active drawing");
}

ZVHOST_COMMAND("rotateobj") {
  args.Expect(4);
  if (!session.driver.RotateObject(args.Int(0), args.Coordinate(1), args.Coordinate(2),
                                   args.Real(3)))
    throw zvhost::ScriptError("no object " + args.Word(0) + " in the active drawing");
}

ZVHOST_COMMAND("hotpoints") {
  args.Expect(1);
  session.EnsureLoaded();
  for (const auto& p : session.driver.HotPoints(args.Int(0)))
    session.Print(JsonObject()
                      .Set("hotpoint", p.index)
                      .Set("x", host::DumpNumber(p.x))
                      .Set("y", host::DumpNumber(p.y))
                      .Set("type", p.type)
                      .Set("offset", host::DumpNumber(p.offset))
                      .Set("angle", host::DumpNumber(p.angle)));
}

ZVHOST_COMMAND("drag") {
  args.Expect(4);
  session.EnsureLoaded();
  const auto result = session.driver.Drag(args.Int(0), args.Int(1), args.Coordinate(2),
                                          args.Coordinate(3));
  if (!result) throw zvhost::ScriptError("no library object " + args.Word(0) + " to drag");
  session.Print(JsonObject()
                    .Set("drag", args.Int(1))
                    .Set("result", result->result)
                    .Set("text", result->text));
}

}  // namespace
