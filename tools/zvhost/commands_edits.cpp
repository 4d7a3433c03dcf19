// The user's edits of objects: delete, move and turn, and the hot points and object properties of
// library objects.
#include "host/drawing.h"
#include "host/driver/driver.h"
#include "host/json.h"
#include "script.h"
#include "split.h"

namespace {

using host::JsonObject;

// The user deletes an object of the active document: a drawing's object, or a model's.
ZVHOST_COMMAND("delete", "delete ID") {
  args.Expect(1);
  // The active document decides whose ID this is. With a model active, an ID it lacks is an error
  // at once; the drawing branch is not tried, since the same number could name something else
  // there.
  if (session.driver.Doc3D()) {
    if (!session.driver.DeleteModelObject(args.Int(0)))
      throw zvhost::ScriptError("no model object " + args.Word(0) + " in the active model");
  } else if (!session.driver.DeleteObject(args.Int(0))) {
    throw zvhost::ScriptError("no object " + args.Word(0) + " in the active drawing");
  }
}

ZVHOST_COMMAND("moveobj", "moveobj ID DX DY") {
  args.Expect(3);
  // A false answer from the driver ends the line with an error, and a successful move prints
  // nothing.
  if (!session.driver.MoveObject(args.Int(0), args.Coordinate(1), args.Coordinate(2)))
    throw zvhost::ScriptError("no object " + args.Word(0) + " in the active drawing");
}

ZVHOST_COMMAND("rotateobj", "rotateobj ID X Y ANGLE") {
  args.Expect(4);
  // X and Y are read as coordinates, while ANGLE is read as a plain real number.
  if (!session.driver.RotateObject(args.Int(0), args.Coordinate(1), args.Coordinate(2),
                                   args.Real(3)))
    throw zvhost::ScriptError("no object " + args.Word(0) + " in the active drawing");
}

ZVHOST_COMMAND("hotpoints", "hotpoints ID") {
  args.Expect(1);
  session.EnsureLoaded();
  // Prints one line per hot point. An ID that yields none prints nothing and is not an error,
  // unlike in drag below.
  for (const auto& p : session.driver.HotPoints(args.Int(0)))
    session.Print(JsonObject()
                      .Set("hotpoint", p.index)
                      .Set("x", host::DumpNumber(p.x))
                      .Set("y", host::DumpNumber(p.y))
                      .Set("type", p.type)
                      .Set("offset", host::DumpNumber(p.offset))
                      .Set("angle", host::DumpNumber(p.angle)));
}

ZVHOST_COMMAND("drag", "drag ID INDEX X Y") {
  args.Expect(4);
  session.EnsureLoaded();
  const auto result = session.driver.Drag(args.Int(0), args.Int(1), args.Coordinate(2),
                                          args.Coordinate(3));
  // An empty answer is an error. An answer that did come is printed whatever its result number, so
  // a script can check that number and the text.
  if (!result) throw zvhost::ScriptError("no library object " + args.Word(0) + " to drag");
  session.Print(JsonObject()
                    .Set("drag", args.Int(1))
                    .Set("result", result->result)
                    .Set("text", result->text));
}

// A property's value as JSON: a number, bool, string, or null when it has none.
host::JsonValue ValueJson(const zvapi::PropertyValue& v) {
  // The switch follows the stored type, so each accessor is called only for the type it reads. Any
  // other type gives JSON null instead of failing.
  switch (v.GetType()) {
    case zvapi::PropertyValue::ptInt: return int64_t(v.AsInt());
    case zvapi::PropertyValue::ptDouble: return host::DumpNumber(v.AsDouble());
    case zvapi::PropertyValue::ptBool: return v.AsBool();
    case zvapi::PropertyValue::ptString: return host::Utf8(v.AsString());
    default: return nullptr;
  }
}

// An object of the active document, else the line is malformed.
int ObjectId(zvhost::Session& session, const zvhost::Args& args, size_t at) {
  // Loading comes first, so properties, setprop and propmouse need no EnsureLoaded of their own.
  // The lookup then stops an unknown ID here, before the driver is asked about its properties.
  session.EnsureLoaded();
  if (!session.driver.Object(args.Int(at)))
    throw zvhost::ScriptError("no object " + args.Word(at) + " in the active document");
  return args.Int(at);
}

ZVHOST_COMMAND("properties", "properties ID") {
  args.Expect(1);
  const int id = ObjectId(session, args, 0);
  const auto view = session.driver.Properties(id);
  // The object exists at this point, so having no property view is a valid answer: nothing is
  // printed and no error is raised.
  if (!view) return;
  // This header line comes before the property lines and is printed even when the group has no
  // properties.
  session.Print(JsonObject().Set("properties", id).Set("group", view->group));
  for (const auto& p : view->properties) {
    JsonObject line;
    line.Set("property", p->id).Set("caption", p->GetCaption()).SetValue("value", ValueJson(p->value));
    line.Set("enabled", p->enabled).Set("readonly", p->readOnly);
    // A negative control type means none is set. It is printed as null, so the key is present on
    // every property line, unlike key, min, max and list below, which are left out when unset.
    if (p->controlType >= 0)
      line.Set("type", p->controlType);
    else
      line.Set("type", nullptr);
    if (!p->groupText.empty()) line.Set("key", p->groupText);
    if (p->minimum) line.Set("min", host::DumpNumber(*p->minimum));
    if (p->maximum) line.Set("max", host::DumpNumber(*p->maximum));
    if (!p->items.empty()) {
      // The array is joined by hand: the comma goes before every item but the first, so the
      // integers 1, 2 and 3 give [1,2,3]. Items need not share a type, as ValueJson picks the form
      // for each.
      std::string list = "[";
      for (size_t i = 0; i < p->items.size(); ++i)
        list += (i ? "," : "") + host::ToJson(ValueJson(p->items[i]));
      line.Set("list", host::Raw{list + "]"});
    }
    session.Print(line);
  }
}

ZVHOST_COMMAND("setprop", "setprop ID PROPID VALUE") {
  args.Expect(3);
  const int id = ObjectId(session, args, 0);
  const int property = args.Int(1);
  const auto result = session.driver.ApplyProperty(id, property, args.Text(2));
  // Only an empty result is an error. A result that holds a value is printed as it is, even when
  // that value is false or zero.
  if (!result)
    throw zvhost::ScriptError("object " + args.Word(0) + " has no property " + args.Word(1) +
                              " that takes '" + args.Word(2) + "'");
  session.Print(JsonObject().Set("setprop", property).Set("result", *result));
}

ZVHOST_COMMAND("propmouse", "propmouse ID PROPID POINT") {
  args.Expect(3);
  const int id = ObjectId(session, args, 0);
  const auto marker = session.driver.PropertyMarker(id, args.Int(1), args.Int(2));
  // As with drag, only a missing marker is an error; the marker's own result and valid flag are
  // printed for the script to judge.
  if (!marker) throw zvhost::ScriptError("no library object " + args.Word(0));
  session.Print(JsonObject()
                    .Set("propmouse", args.Int(1))
                    .Set("result", marker->result)
                    .Set("x", host::DumpNumber(marker->x))
                    .Set("y", host::DumpNumber(marker->y))
                    .Set("valid", marker->valid));
}

}  // namespace
