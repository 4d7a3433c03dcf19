// What the profile and dimension commands ask of the user and the host: the area indicated in
// the drawing, the material chosen, the views of a drawing and the host's last error.
#include "host/driver/driver.h"
#include "host/host.h"
#include "script.h"

namespace {

using host::JsonObject;

}  // namespace

// area X Y | area cancel: the answer of the next area request, a point of the current view.
ZVHOST_COMMAND("area", "area X Y | area cancel") {
  host::Host& h = session.driver.host();
  if (args.Size() == 1 && args.Word(0) == "cancel") {
    h.areaAnswers.push_back(std::nullopt);
    return;
  }
  args.Expect(2);
  h.areaAnswers.push_back(host::geo::Pt{args.Coordinate(0), args.Coordinate(1)});
}

// material D | material cancel: the answer of the next material dialog, a density in g/cm3.
ZVHOST_COMMAND("material", "material D | material cancel") {
  args.Expect(1);
  host::Host& h = session.driver.host();
  if (args.Word(0) == "cancel") {
    h.materialAnswers.push_back(std::nullopt);
    return;
  }
  h.materialAnswers.push_back(args.Real(0));
}

ZVHOST_COMMAND("views", "views") {
  args.Expect(0);
  host::Document2D* doc = session.driver.Doc2D();
  if (!doc) throw zvhost::ScriptError("no active drawing or fragment");
  host::Drawing& drawing = doc->DrawingModel();
  const int current = drawing.CurrentView().number;
  for (const auto& view : drawing.Views())
    session.Print(JsonObject()
                      .Set("view", view->number)
                      .Set("name", view->name)
                      .Set("x", host::DumpNumber(view->placement.x))
                      .Set("y", host::DumpNumber(view->placement.y))
                      .Set("scale", host::DumpNumber(view->placement.scale))
                      .Set("angle", host::DumpNumber(view->placement.angle))
                      .Set("setting", view->settings)
                      .Set("current", view->number == current));
}

// lasterror [N]: sets the host's last error, then prints it.
ZVHOST_COMMAND("lasterror", "lasterror [N]") {
  args.Expect(0, 1);
  host::Host& h = session.driver.host();
  if (args.Has(0)) h.Error().SetError(zvapi::ErrorType(args.Int(0)));
  session.Print(JsonObject().Set("lasterror", int(h.Error().GetErrorType())));
}

// math on|off: whether the application gives its 2D math service.
ZVHOST_COMMAND("math", "math on|off") {
  args.Expect(1);
  session.driver.host().provideMath2D = args.OnOff(0);
}

// assocresult R [COMPLETE INCOMPLETE]: the next dimension association answers R with the counts
// without working.
ZVHOST_COMMAND("assocresult", "assocresult R [COMPLETE INCOMPLETE]") {
  if (args.Size() != 1 && args.Size() != 3)
    throw zvhost::ScriptError("expected R [COMPLETE INCOMPLETE]");
  session.driver.host().forcedAssociations.push_back(std::array<int, 3>{
      args.Int(0), args.Has(1) ? args.Int(1) : 0, args.Has(2) ? args.Int(2) : 0});
}
