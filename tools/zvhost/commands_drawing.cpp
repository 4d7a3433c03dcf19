// Drawing commands: objects drawn as the user would, views, selection, the edited library object,
// dumps and pictures of the active document, the cursor step and the keyboard.
#include <fstream>

#include "script.h"

namespace {

using host::JsonObject;

// Optional trailing "style N" and "layer N" (and "cw" where allowed) after the fixed words.
struct Options {
  int style = 1;
  // Stays -1 when no layer is given. ReadOptions refuses negative numbers, so a layer it has read
  // cannot be mistaken for this default.
  int layer = -1;
  bool clockwise = false;
};

// The options a kind takes; a word it does not take is refused rather than ignored.
Options ReadOptions(const zvhost::Args& args, size_t from, bool allowClockwise, bool allowLayer) {
  // `from` is the index of the first word after the fixed ones, with the kind itself as word 0. In
  // `add circle 0 0 5 style 2` it is 4, where "style" stands, and its value is word 5. Options may
  // come in any order, and a repeated one keeps its last value.
  Options o;
  for (size_t i = from; i < args.Size(); ++i) {
    const std::string& word = args.Word(i);
    if (word == "style" && args.Has(i + 1)) {
      // Steps onto the value here, and the loop then steps past it. A "style" with nothing after
      // it fails the condition and is refused as unexpected.
      o.style = args.Int(++i);
    } else if (word == "layer" && allowLayer && args.Has(i + 1)) {
      o.layer = args.Int(++i);
      if (o.layer < 0) throw zvhost::ScriptError("a layer must not be negative: " + args.Word(i));
    } else if (word == "cw" && allowClockwise) {
      o.clockwise = true;
    } else {
      throw zvhost::ScriptError("unexpected '" + word + "'");
    }
  }
  return o;
}

// A radius or length: not negative, and within the coordinates' reach.
double Length(const zvhost::Args& args, size_t i, const char* what) {
  // Coordinate() applies the limit on size, so only the sign is left to check; zero passes.
  const double v = args.Coordinate(i);
  if (v < 0)
    throw zvhost::ScriptError(std::string("a ") + what + " must not be negative: " + args.Word(i));
  return v;
}

// A lower bound only. For the add kinds n counts the kind word too, and surplus words are left for
// the option reader or a later Expect to refuse.
void NeedAtLeast(const zvhost::Args& args, size_t n) {
  if (args.Size() < n) throw zvhost::ScriptError("too few arguments");
}

// Two digits make a byte, in either case: "0aFF" gives 10 and 255. An empty string gives no bytes.
std::vector<uint8_t> FromHex(const std::string& hex) {
  if (hex.size() % 2) throw zvhost::ScriptError("odd number of hex digits");
  std::vector<uint8_t> bytes;
  for (size_t i = 0; i < hex.size(); i += 2) {
    const std::string pair = hex.substr(i, 2);
    // std::stoi alone would not do: it stops at the first bad character, so "1g" would pass as 1,
    // and it accepts a leading sign or space.
    if (pair.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
      throw zvhost::ScriptError("bad hex digits '" + pair + "'");
    bytes.push_back(uint8_t(std::stoi(pair, nullptr, 16)));
  }
  return bytes;
}

// Must name every option word of `add macro`. One left out would be read as the angle when it
// follows `at X Y`.
bool IsMacroKeyword(const std::string& word) {
  return word == "identity" || word == "record" || word == "at";
}

// Takes 0 as the driver's sign that nothing was added. A negative result is not caught here, so a
// caller that can get one has to test it first, as `add text` does.
void PrintObject(zvhost::Session& session, int id) {
  if (!id) throw zvhost::ScriptError("no active drawing or model");
  session.Print(JsonObject().Set("object", id));
}

}  // namespace

// edittext "MARKUP" | edittext cancel: the answer of the next run of the text editor.
ZVHOST_COMMAND("edittext", "edittext \"MARKUP\" | edittext cancel") {
  args.Expect(1);
  // An empty optional stands for cancelling the editor, which keeps it apart from an answer with
  // empty text.
  if (args.Word(0) == "cancel") {
    session.driver.QueueTextEdit(std::nullopt);
    return;
  }
  if (!session.driver.QueueTextEdit(args.Text(0))) throw zvhost::ScriptError("malformed markup");
}

namespace {

// In every add kind word 0 is the kind, so the values start at 1 and the least count is one more
// than the number of values: 5 for four coordinates. The closing true or false says whether `add`
// accepts a trailing `in ID` for the kind.
ZVHOST_ADD_KIND("segment", "add segment X1 Y1 X2 Y2 [style N] [layer N]", true) {
  host::Driver& d = session.driver;
  NeedAtLeast(args, 5);
  const Options o = ReadOptions(args, 5, false, true);
  PrintObject(session, d.AddSegment(args.Coordinate(1), args.Coordinate(2), args.Coordinate(3),
                                    args.Coordinate(4), o.style, o.layer));
}

// Takes no options, so Expect fixes the exact number of words. The angle is read with Real because
// the limit on coordinates does not concern it.
ZVHOST_ADD_KIND("line", "add line X Y ANGLE", true) {
  host::Driver& d = session.driver;
  args.Expect(4);
  PrintObject(session, d.AddLine(args.Coordinate(1), args.Coordinate(2), args.Real(3)));
}

ZVHOST_ADD_KIND("circle", "add circle XC YC R [style N]", true) {
  host::Driver& d = session.driver;
  NeedAtLeast(args, 4);
  const Options o = ReadOptions(args, 4, false, false);
  PrintObject(session, d.AddCircle(args.Coordinate(1), args.Coordinate(2),
                                   Length(args, 3, "radius"), o.style));
}

ZVHOST_ADD_KIND("arc", "add arc XC YC R A1 A2 [cw] [style N]", true) {
  host::Driver& d = session.driver;
  NeedAtLeast(args, 6);
  // The only kind that allows "cw"; it may stand before or after the style.
  const Options o = ReadOptions(args, 6, true, false);
  PrintObject(session, d.AddArc(args.Coordinate(1), args.Coordinate(2), Length(args, 3, "radius"),
                                args.Real(4), args.Real(5), o.clockwise, o.style));
}

ZVHOST_ADD_KIND("point", "add point X Y [style N]", true) {
  host::Driver& d = session.driver;
  NeedAtLeast(args, 3);
  const Options o = ReadOptions(args, 3, false, false);
  PrintObject(session, d.AddPoint(args.Coordinate(1), args.Coordinate(2), o.style));
}

ZVHOST_ADD_KIND("axisline", "add axisline X1 Y1 X2 Y2", true) {
  host::Driver& d = session.driver;
  args.Expect(5);
  PrintObject(session, d.AddAxisLine(args.Coordinate(1), args.Coordinate(2), args.Coordinate(3),
                                     args.Coordinate(4)));
}

ZVHOST_ADD_KIND("marker", "add marker XC YC SIGN LENGTH", true) {
  host::Driver& d = session.driver;
  args.Expect(5);
  const int sign = args.Int(3);
  // The range is tested before the cast below, since a cast to the enum would take any integer
  // without complaint.
  if (sign < zvapi::zvCMUnknown || sign > zvapi::zvCMTwoAxis)
    throw zvhost::ScriptError("a centre-marker sign is -1 to 2, not " + args.Word(3));
  PrintObject(session, d.AddCentreMarker(args.Coordinate(1), args.Coordinate(2),
                                         zvapi::zvCentreMarkerEnum(sign),
                                         Length(args, 4, "semi-axis length")));
}

ZVHOST_ADD_KIND("macro", "add macro TYPE [identity TEXT] [record HEX] [at X Y [ANGLE]]", true) {
  host::Driver& d = session.driver;
  NeedAtLeast(args, 2);
  // Starts as the identity in the driver's options, so a macro without `identity` gets that one;
  // the record starts empty and the placement at 0, 0 with angle 0.
  std::wstring identity = d.Options().identity;
  std::vector<uint8_t> record;
  double x = 0, y = 0, angle = 0;
  for (size_t i = 2; i < args.Size(); ++i) {
    const std::string& word = args.Word(i);
    if (word == "identity" && args.Has(i + 1)) {
      identity = args.Text(++i);
    } else if (word == "record" && args.Has(i + 1)) {
      // The condition only makes sure that a word follows; FromHex refuses it if it is not whole
      // hex bytes.
      record = FromHex(args.Word(++i));
    } else if (word == "at" && args.Has(i + 2)) {
      // Both coordinates are known to be there from the condition. With `at 10 20 45` the angle is
      // 45; with `at 10 20 record 0a` it stays 0 and the loop reads "record" as the next option.
      x = args.Coordinate(++i);
      y = args.Coordinate(++i);
      // The angle is optional: a following keyword starts the next option.
      if (args.Has(i + 1) && !IsMacroKeyword(args.Word(i + 1))) angle = args.Real(++i);
    } else {
      throw zvhost::ScriptError("unexpected '" + word + "'");
    }
  }
  PrintObject(session, d.AddMacro(args.Int(1), identity, record, x, y, angle));
}

ZVHOST_ADD_KIND("polyline", "add polyline X1 Y1 X2 Y2 ... [closed] [style N]", true) {
  host::Driver& d = session.driver;
  std::vector<double> points;
  size_t i = 1;
  // Reads numbers up to the first "closed" or "style"; any other word goes to Real. For `add
  // polyline 0 0 10 0 10 5 closed style 2` it collects six numbers and leaves i at 7, on "closed".
  while (args.Has(i) && args.Word(i) != "closed" && args.Word(i) != "style")
    points.push_back(args.Real(i++));
  // Four numbers are two points, the least allowed; an odd count would leave an x without its y.
  if (points.size() < 4 || points.size() % 2)
    throw zvhost::ScriptError("a polyline needs pairs of coordinates, two points at least");
  bool closed = false;
  // "closed" has to come before the style, because ReadOptions does not know the word and would
  // refuse it.
  if (args.Has(i) && args.Word(i) == "closed") {
    closed = true;
    ++i;
  }
  const Options o = ReadOptions(args, i, false, false);
  PrintObject(session, d.AddPolyline(points, closed, o.style));
}

ZVHOST_ADD_KIND("ellipsearc", "add ellipsearc XC YC A B T1 T2 [angle ROT] [style N]", true) {
  host::Driver& d = session.driver;
  NeedAtLeast(args, 7);
  double rotation = 0;
  size_t i = 7;
  // The rotation is likewise read only straight after T2, before the style. An "angle" without a
  // value is left for ReadOptions, which refuses it.
  if (args.Has(i) && args.Word(i) == "angle" && args.Has(i + 1)) {
    rotation = args.Real(i + 1);
    i += 2;
  }
  const Options o = ReadOptions(args, i, false, false);
  // In this negated form a NaN is refused too, as every comparison with it is false; a test for <=
  // 0 would let it through.
  if (!(args.Real(3) > 0 && args.Real(4) > 0))
    throw zvhost::ScriptError("the semi-axes of an elliptic arc must be positive");
  // An arc across the zero direction is written with T2 beyond 360: 350 to 370 is a sweep of 20
  // and passes, while 350 to 10 is refused.
  if (!(args.Real(6) > args.Real(5) && args.Real(6) - args.Real(5) <= 360))
    throw zvhost::ScriptError("an elliptic arc runs from T1 up to T2, at most a full turn");
  PrintObject(session, d.AddEllipseArc(args.Real(1), args.Real(2), args.Real(3), args.Real(4),
                                       args.Real(5), args.Real(6), rotation, o.style));
}

ZVHOST_ADD_KIND("text", "add text X Y \"MARKUP\" [height H] [angle A] [style N] [layer N]", true) {
  host::Driver& d = session.driver;
  NeedAtLeast(args, 4);
  double height = 5, angle = 0;
  Options o;
  for (size_t i = 4; i < args.Size(); ++i) {
    const std::string& word = args.Word(i);
    // Every option of a text takes a value, so this is checked once, before the word itself is
    // looked at; an unknown last word is therefore reported as lacking a value.
    if (!args.Has(i + 1)) throw zvhost::ScriptError("'" + word + "' needs a value");
    if (word == "height")
      height = args.Real(++i);
    else if (word == "angle")
      angle = args.Real(++i);
    else if (word == "style")
      o.style = args.Int(++i);
    else if (word == "layer")
      o.layer = args.Int(++i);
    else
      throw zvhost::ScriptError("unexpected '" + word + "'");
  }
  if (!(height > 0)) throw zvhost::ScriptError("the height of a text must be positive");
  const int id =
      d.AddText(args.Real(1), args.Real(2), args.Text(3), height, angle, o.style, o.layer);
  // Must come before PrintObject, which refuses only 0 and would print a negative result as an
  // object's id.
  if (id < 0) throw zvhost::ScriptError("malformed markup");
  PrintObject(session, id);
}

ZVHOST_ADD_KIND("view", "add view X Y SCALE [ANGLE]", false) {
  host::Driver& d = session.driver;
  // Gives the shorter message for too few words; Expect then also refuses more than five.
  NeedAtLeast(args, 4);
  args.Expect(4, 5);
  const double scale = args.Scale(3);
  const int view =
      d.AddView(args.Coordinate(1), args.Coordinate(2), scale, args.Has(4) ? args.Real(4) : 0);
  // Only a negative result is a failure here. A view numbered 0 is valid and is printed, which is
  // why this does not go through PrintObject.
  if (view < 0) throw zvhost::ScriptError("no active drawing");
  session.Print(JsonObject().Set("view", view));
}

ZVHOST_ADD_KIND("modelobject", "add modelobject NAME TYPE [OWNER]", false) {
  host::Driver& d = session.driver;
  args.Expect(3, 4);
  // 0 means no owner and skips the check below.
  const int owner = args.Has(3) ? args.Int(3) : 0;
  // The new object's id is not known yet, so an owner is either an object there already or
  // would be the new object itself.
  if (owner != 0 && !d.ModelObjectExists(owner))
    throw zvhost::ScriptError("no model object " + args.Word(3) + " to own it");
  PrintObject(session, d.AddModelObject(args.Text(1), args.Int(2), owner));
}

// While it lives, the driver's adds go into a macro object.
class InMacro {
 public:
  // If this throws, the destructor does not run, so the target is reset only after one has been
  // accepted.
  InMacro(host::Driver& driver, const zvhost::Args& args, size_t at) : m_driver(driver) {
    if (!driver.SetAddTarget(args.Int(at)))
      throw zvhost::ScriptError("no macro object " + args.Word(at) + " in the active drawing");
  }
  // Runs when the add throws as well, so that a failed `add ... in ID` does not send later adds
  // into the macro object.
  ~InMacro() { m_driver.SetAddTarget(0); }
  // A copy would reset the target when it is destroyed, while the original is still in use.
  InMacro(const InMacro&) = delete;
  InMacro& operator=(const InMacro&) = delete;

 private:
  host::Driver& m_driver;
};

}  // namespace

ZVHOST_COMMAND("add", "add KIND ... (help add: every kind)") {
  NeedAtLeast(args, 1);
  const zvhost::Command* kind = zvhost::AddKinds().Find(args.Word(0));
  if (!kind) throw zvhost::ScriptError(zvhost::UnknownKind(args.Word(0)));
  const size_t n = args.Size();
  // `add point 1 2 in 7` has n = 5 with "in" at word 3, so the point goes into macro object 7. At
  // least three words are asked for so that a kind is left once the last two are cut off. For a
  // kind that takes no `in` the words stay, and its handler sees them.
  if (n >= 3 && args.Word(n - 2) == "in" && kind->takesIn) {
    // Has to stay alive until the handler returns: its destructor sends the adds back to their
    // usual place.
    const InMacro target(session.driver, args, n - 1);
    std::vector<std::string> words;
    // Copies all but the last two words, so the handler reads the same indexes as without `in` and
    // does not refuse "in" as an unknown option.
    for (size_t i = 0; i + 2 < n; ++i) words.push_back(args.Word(i));
    kind->handler(session, zvhost::Args(std::move(words)));
    return;
  }
  kind->handler(session, args);
}

ZVHOST_COMMAND("select", "select ID...") {
  NeedAtLeast(args, 1);
  std::vector<int> ids;
  // All ids are read before the driver is called, so a malformed one leaves the selection as it
  // was.
  for (size_t i = 0; i < args.Size(); ++i) ids.push_back(args.Int(i));
  if (!session.driver.Select(ids)) throw zvhost::ScriptError("no active drawing or model");
}

ZVHOST_COMMAND("unselect", "unselect") {
  args.Expect(0);
  session.driver.Unselect();
}

ZVHOST_COMMAND("copy", "copy ID") {
  args.Expect(1);
  session.EnsureLoaded();
  // Tested here because the call below reports nothing back that the script could show.
  if (!session.driver.Object(args.Int(0)))
    throw zvhost::ScriptError("no object " + args.Word(0) + " in the active document");
  session.driver.CreateCopy(args.Int(0));
}

ZVHOST_COMMAND("macroedit", "macroedit DOC 0|1") {
  args.Expect(2);
  if (!session.driver.SetMacroEditing(args.Int(0), args.OnOff(1)))
    throw zvhost::ScriptError("no drawing or fragment " + args.Word(0));
}

ZVHOST_COMMAND("edit", "edit ID") {
  args.Expect(1);
  if (!session.driver.EditObject(args.Int(0)))
    throw zvhost::ScriptError("no macro object " + args.Word(0) + " in the active drawing");
}

ZVHOST_COMMAND("dump", "dump") {
  args.Expect(0);
  // Every kind of document dumps: drawings and models their objects, specifications and text
  // documents the parts of the document as a whole.
  if (!session.driver.host().ActiveDocument()) throw zvhost::ScriptError("no active document");
  for (const JsonObject& line : session.driver.Dump()) session.Print(line);
}

ZVHOST_COMMAND("svg", "svg \"PATH\"") {
  args.Expect(1);
  // A drawing's picture, or the captions of a specification's or text document's parts.
  if (!session.driver.host().ActiveDocument()) throw zvhost::ScriptError("no active document");
  if (session.driver.Doc3D()) throw zvhost::ScriptError("no picture of a part");
  // Opening empties an existing file, so the two refusals above come first and leave it untouched.
  // Binary mode keeps line ends as the picture has them.
  std::ofstream file(args.Word(0), std::ios::binary);
  if (file) file << session.driver.Svg();
  // A full disk shows only once the bytes leave the stream's buffer.
  if (file) file.close();
  // One test covers a failed open, write or close, as each leaves the stream in a failed state.
  if (!file) throw zvhost::ScriptError("cannot write " + args.Word(0));
}

ZVHOST_COMMAND("highlighted", "highlighted") {
  args.Expect(0);
  session.Print(JsonObject().Set("highlighted", zvhost::IdList(session.driver.HighlightedIds())));
}

ZVHOST_COMMAND("cursorstep", "cursorstep on|off [STEP]") {
  args.Expect(1, 2);
  const bool on = args.OnOff(0);
  const double step = args.Has(1) ? args.Coordinate(1) : 5.0;
  // A step left out is 5 and cannot fail, so word 1 exists whenever this message is built. The
  // step is checked for `off` as well: `cursorstep off 0` is refused.
  if (step <= 0) throw zvhost::ScriptError("a cursor step must be positive: " + args.Word(1));
  if (!session.driver.SetCursorStep(on, step)) throw zvhost::ScriptError("no active document");
}

ZVHOST_COMMAND("framestate", "framestate CMD N") {
  args.Expect(2);
  if (!session.driver.SetFrameState(args.Int(0), args.Int(1)))
    throw zvhost::ScriptError("no active document");
}

ZVHOST_COMMAND("keydown", "keydown CODE on|off") {
  args.Expect(2);
  const int code = args.Int(0);
  // The host keeps one state per virtual-key code; a wider code would land on another key.
  if (code < 0 || code > 255) throw zvhost::ScriptError("key code 0-255, not " + args.Word(0));
  // Reached only with a code in range, and on|off is read before the call, so a bad word changes
  // no key.
  session.driver.SetKeyDown(code, args.OnOff(1));
}
