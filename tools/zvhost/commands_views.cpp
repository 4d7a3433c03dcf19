// Views and layers of the active drawing as the user changes them with the host's own tools, and
// the selection as the host lists it.
#include "host/driver/search.h"
#include "script.h"

namespace {

using host::JsonObject;

// A trailing "view V" after the fixed words; -1 (the current view) when absent.
int ViewOption(const zvhost::Args& args, size_t from) {
  if (!args.Has(from)) return -1;
  if (args.Word(from) != "view" || !args.Has(from + 1) || args.Has(from + 2))
    throw zvhost::ScriptError("expected 'view V' after the command, not '" + args.Word(from) + "'");
  return args.Int(from + 1);
}

}  // namespace

// view N [hidden | visible | current]: current when no word follows; `view` alone prints the
// current view.
ZVHOST_COMMAND("view", "view | view N | view N hidden|visible|current | view N breaks 0|1 COUNT") {
  if (!args.Has(0)) {
    host::Document2D* doc = session.driver.Doc2D();
    if (!doc) throw zvhost::ScriptError("no active drawing");
    session.Print(JsonObject().Set("view", doc->DrawingModel().CurrentView().number));
    return;
  }
  args.Expect(1, 4);
  if (args.Has(1) && args.Word(1) == "breaks") {
    args.Expect(4);
    if (!session.driver.SetViewBreaks(args.Int(0), args.OnOff(2), args.Int(3)))
      throw zvhost::ScriptError("no view " + args.Word(0) + " or a negative count of breaks");
    return;
  }
  args.Expect(1, 2);
  if (args.Has(1) && args.Word(1) != "current") {
    std::string error;
    if (!host::SetViewState(session.driver, args.Int(0), args.Word(1), error))
      throw zvhost::ScriptError(error);
    return;
  }
  if (!session.driver.SetCurrentView(args.Int(0)))
    throw zvhost::ScriptError("no view " + args.Word(0) + " in the active drawing");
}

// moveview V X Y SCALE [ANGLE]: the user moves view V to a sheet origin, scale and angle; what it
// holds moves with it.
ZVHOST_COMMAND("moveview", "moveview V X Y SCALE [ANGLE]") {
  args.Expect(4, 5);
  if (!session.driver.Doc2D()) throw zvhost::ScriptError("no active drawing");
  if (!session.driver.MoveView(args.Int(0), args.Coordinate(1), args.Coordinate(2), args.Scale(3),
                               args.Has(4) ? args.Real(4) : 0))
    throw zvhost::ScriptError("no view " + args.Word(0) + " to move in the active drawing");
}

ZVHOST_COMMAND("layers", "layers [view V]") {
  const int view = ViewOption(args, 0);
  if (!session.driver.Doc2D()) throw zvhost::ScriptError("no active drawing");
  const std::vector<JsonObject> lines = session.driver.Layers(view);
  if (lines.empty())
    throw zvhost::ScriptError("no view " + std::to_string(view) + " in the active drawing");
  for (const JsonObject& line : lines) session.Print(line);
}

// layer N name "TEXT" | current | hidden | visible | background [view V]
ZVHOST_COMMAND("layer", "layer N name \"TEXT\" [view V] | layer N current [view V] | layer N hidden|visible [view V] | layer N background [view V]") {
  if (args.Size() < 2) throw zvhost::ScriptError("too few arguments");
  const int layer = args.Int(0);
  const std::string& what = args.Word(1);
  host::Driver& d = session.driver;
  bool done = false;
  if (what == "name") {
    if (!args.Has(2)) throw zvhost::ScriptError("a layer's name is missing");
    done = d.SetLayerName(layer, args.Text(2), ViewOption(args, 3));
  } else if (what == "current") {
    done = d.SetLayerCurrent(layer, ViewOption(args, 2));
  } else if (what == "hidden" || what == "visible") {
    done = d.SetLayerVisible(layer, what == "visible", ViewOption(args, 2));
  } else if (what == "background") {
    std::string error;
    done = host::SetLayerState(d, layer, what, ViewOption(args, 2), error);
  } else {
    throw zvhost::ScriptError("unknown layer change '" + what + "'");
  }
  if (!done) throw zvhost::ScriptError("no layer " + args.Word(0) + " in that view");
}

ZVHOST_COMMAND("selected", "selected") {
  args.Expect(0);
  session.Print(JsonObject().Set("selected", zvhost::IdList(session.driver.SelectedIds())));
}
