// The command-line host's drawing commands not covered by the stored dump and picture: views,
// model objects, macro objects, the selection, the edited library object, highlighting, the
// cursor step and the keyboard, checked by their JSON output.
#include <gtest/gtest.h>

#include "zvhost_run.h"

namespace {

using Lines = std::vector<std::string>;

using Case = ZvhostCase;

// The identity a macro object is expected to carry when `add macro` names none. The option test
// and the edited-object test both compare dumps with it, so it has to change together with the
// host's default.
const char* kIdentity = "{7E1A5C3D-9B2F-4D68-A0E4-3C5B7D9F1A26}";

// A macro object's dump line; its box is its origin, on the sheet of view 0.
std::string Macro(int id, int view, const char* place, int type, const std::string& identity,
                  const char* record, const char* box) {
  // The keys are joined in the order the dump prints them, because the result stands for a whole
  // line. place and box are pasted in unchanged, so a caller writes their numbers exactly as the
  // host prints them, for example 0.5 and not 0.50. Nothing is escaped, so an identity or record
  // containing a quote would break the JSON. Layer 0, style 1, no mirroring and an empty name are
  // fixed, so only macro objects with those values can be described.
  return std::string(R"({"id":)") + std::to_string(id) + R"(,"type":"macro","view":)" +
         std::to_string(view) + R"(,"layer":0,"style":1,)" + place +
         R"(,"mirror":false,"name":"","objectType":)" + std::to_string(type) + R"(,"identity":")" +
         identity + R"(","path":"zellib/libzellib.qmx","record":")" + record + R"(","box":)" + box +
         "}";
}

// An object keeps the coordinates it was given, in the frame of its view, while its box is in
// sheet coordinates. Comparing the two in the dump shows that the view's origin, scale and angle
// were applied.
TEST(ZvhostDrawing, ViewsTakeTheObjectsDrawnAfterThem) {
  // In the first case the point (1,1) is turned 45 degrees to (0, 1.41421), doubled to (0,
  // 2.82843) and moved by (10,20), which gives the box at (10, 22.82843). The circle of radius 3
  // in a view of scale 0.5 reaches 1.5 each way. The segment comes before any `add view` and so
  // stays in view 0. In the last case object ids start again at 1 in the second drawing, and the
  // dump covers that active drawing alone.
  const Case cases[] = {
      {"drawing\nadd segment 0 0 1 1\nadd view 10 20 2 45\nadd point 1 1\nadd view 0 0 0.5\n"
       "add circle 0 0 3\ndump\n",
       {R"({"doc":1})", R"({"object":1})", R"({"view":1})", R"({"object":2})", R"({"view":2})",
        R"({"object":3})",
        R"({"id":1,"type":"segment","view":0,"layer":0,"style":1,"x1":0,"y1":0,"x2":1,"y2":1,"box":[0,0,1,1]})",
        R"({"id":2,"type":"point","view":1,"layer":0,"style":1,"x":1,"y":1,"box":[10,22.828427124746192,10,22.828427124746192]})",
        R"({"id":3,"type":"circle","view":2,"layer":0,"style":1,"xc":0,"yc":0,"radius":3,"box":[-1.5,-1.5,1.5,1.5]})"}},
      // `view` alone prints the current one.
      {"drawing\nview\nadd view 10 20 2\nview\nview 0\nview\n",
       {R"({"doc":1})", R"({"view":0})", R"({"view":1})", R"({"view":1})", R"({"view":0})"}},
      // Views belong to their drawing: each drawing numbers its own.
      {"drawing\nadd view 0 0 1\ndrawing\nadd view 0 0 1\nadd point 0 0\ndump\n",
       {R"({"doc":1})", R"({"view":1})", R"({"doc":2})", R"({"view":1})", R"({"object":1})",
        R"({"id":1,"type":"point","view":1,"layer":0,"style":1,"x":0,"y":0,"box":[0,0,0,0]})"}},
  };
  for (const Case& c : cases) ExpectPrinted(c);
}

// The optional last argument is the id of the owning object, and the dump shows 0 when it is left
// out. The owner must already exist, so Body has to be added before the sketch that names it.
// Quotes let a name contain a space.
TEST(ZvhostDrawing, ModelObjectsOfAPart) {
  ExpectPrinted({"model\nadd modelobject Body 5\nadd modelobject \"Sketch 1\" 7 1\ndump\n",
                 {R"({"doc":1})", R"({"object":1})", R"({"object":2})",
                  R"({"id":1,"type":"model","name":"Body","objectType":5,"owner":0})",
                  R"({"id":2,"type":"model","name":"Sketch 1","objectType":7,"owner":1})"}});
}

TEST(ZvhostDrawing, MacroObjectsWithTheirOptionsInAnyOrder) {
  // A std::string because Macro takes the identity by reference to one; s1 and s2 come from
  // commands without an identity option and so expect the default.
  const std::string ours = kIdentity;
  // Without `at` the macro object lies at the origin of the view, unturned.
  const std::string s1 = Macro(1, 0, R"("x":0,"y":0,"angle":0)", 49, ours, "", "[0,0,0,0]");
  // The record is given as 0A0b and expected back as 0a0b: the dump prints hex in lower case
  // whatever the script used.
  const std::string s2 = Macro(2, 0, R"("x":1,"y":2,"angle":0)", 49, ours, "0a0b", "[1,2,1,2]");
  // This identity is quoted in the script and the one of s4 is not; both come back without quotes.
  const std::string s3 = Macro(3, 0, R"("x":3,"y":4,"angle":90)", 12, "{X}", "", "[3,4,3,4]");
  const std::string s4 = Macro(4, 0, R"("x":5,"y":6,"angle":30)", 77, "{Y}", "00ff", "[5,6,5,6]");
  // An identity given as an empty string is kept as empty and does not fall back to the default,
  // unlike one that is left out.
  const std::string s5 = Macro(5, 0, R"("x":-1,"y":0.5,"angle":0)", 55, "", "", "[-1,0.5,-1,0.5]");
  ExpectPrinted(
      {"drawing\nadd macro 49\n"
       // The angle after `at` is optional even when another option follows.
       "add macro 49 at 1 2 record 0A0b\n"
       "add macro 12 identity \"{X}\" at 3 4 90\n"
       "add macro 77 record 00ff at 5 6 30 identity {Y}\n"
       "add macro 55 at -1 0.5 identity \"\"\n"
       "dump\n",
       {R"({"doc":1})", R"({"object":1})", R"({"object":2})", R"({"object":3})", R"({"object":4})",
        R"({"object":5})", s1, s2, s3, s4, s5}});
}

TEST(ZvhostDrawing, InMacroPutsEveryKindIntoTheMacrosContents) {
  // Macro object 1 lies in view 1 at (10, 5) turned 90 degrees; view 2 is current when the
  // objects are made, yet each goes into the macro's view and frame.
  const char* lines[] = {
      "segment 0 0 10 0",        "line 0 0 45",
      "circle 0 0 3 style 2",    "arc 0 0 3 0 90 cw",
      "point 1 1",               "axisline 0 0 1 0",
      "marker 0 0 1 2",          "macro 12 at 1 1",
      "polyline 0 0 1 1 closed", "ellipsearc 0 0 2 1 0 90 angle 30",
      "text 1 1 \"AB\" height 3", "ellipse 0 0 2 1 angle 10",
      "rectangle 0 0 2 1",       "polygon 0 0 2 5 outer",
      "nurbs 2 0 0 1 1 2 0",     "contour 0 0 to 4 0 to 4 4 close layer 3",
      "hatch 17",                "fill 17 color 255",
  };
  // This prints four lines: the document, view 1, object 1 and view 2. The macro object is added
  // between the two views so that it belongs to view 1 while view 2 is current for all that
  // follows.
  std::string script = "drawing\nadd view 100 100 2\nadd macro 12 at 10 5 90\nadd view 0 0 1\n";
  // The suffix comes after each command's own options, such as `layer 3` or `color 255`. The
  // entries get ids 2 to 19 in order, and later text depends on that: the contour is object 17,
  // which the hatch and the fill name as their boundary, and the inner macro is object 9.
  // Inserting or moving an entry means renumbering those.
  for (const char* line : lines) script += std::string("add ") + line + " in 1\n";
  // Nested: into the macro object made inside the first; then a plain add is outside again.
  script += "add point 0 0 in 9\nadd point 0 0\ndump\n";
  const ZvhostResult r = RunZvhost(script);
  // Fatal, as is the count check below, because the rest indexes into the printed lines.
  ASSERT_EQ(r.status, 0) << r.err;
  const size_t count = std::size(lines);
  // First come the four lines of the setup, one for each entry and two for the points. The dump
  // then has the macro object, its 18 contents and the two points, so 24 and 21 lines make 45.
  ASSERT_EQ(r.lines.size(), 4 + count + 2 + (1 + count + 2));
  // Index of the dump's first line, 24 here, which is macro object 1. Entry i of the list is then
  // at dump + 1 + i.
  const size_t dump = 4 + count + 2;
  EXPECT_EQ(JsonField(r.lines[dump], "id"), "1");
  for (size_t i = 0; i < count; ++i) {
    const std::string& line = r.lines[dump + 1 + i];
    SCOPED_TRACE(lines[i]);
    // Object 1 is the macro itself, so entry 0 is object 2.
    EXPECT_EQ(JsonField(line, "id"), std::to_string(i + 2));
    // The macro's view, although view 2 was current when the object was made.
    EXPECT_EQ(JsonField(line, "view"), "1");
    EXPECT_EQ(JsonField(line, "macro"), "1");
  }
  // The segment's coordinates are the macro's: (0,0)-(10,0) turned onto (10,5)-(10,15) of view
  // 1, at (120,110)-(120,130) on the sheet.
  EXPECT_EQ(JsonField(r.lines[dump + 1], "x2"), "10");
  // View 1 doubles and then moves by 100, so (10,5) becomes (120,110) and (10,15) becomes
  // (120,130).
  EXPECT_EQ(JsonField(r.lines[dump + 1], "box"), "[120,110,120,130]");
  // The contour is entry 15, hence dump + 16. Its own layer option still counts when `in` follows
  // it.
  EXPECT_EQ(JsonField(r.lines[dump + 16], "layer"), "3");
  EXPECT_EQ(JsonField(r.lines[dump + 17], "boundaries"), "[17]");
  // The contour is the hatch's only boundary, so both cover the same box; this also shows the
  // boundary was found inside the macro.
  EXPECT_EQ(JsonField(r.lines[dump + 17], "box"), JsonField(r.lines[dump + 16], "box"));
  // The point added with `in 9`, which follows the 18 entries in the dump.
  const std::string& nested = r.lines[dump + 1 + count];
  // The inner origin (1,1) turned 90 degrees is (-1,1), and adding (10,5) gives (9,6). View 1 then
  // makes it 100 + 18 and 100 + 12.
  EXPECT_EQ(JsonField(nested, "macro"), "9");
  // (0,0) of the inner macro at (1,1) of the outer: (9,6) of view 1.
  EXPECT_EQ(JsonField(nested, "box"), "[118,112,118,112]");
  const std::string& outside = r.lines[dump + 2 + count];
  // Working inside a macro object leaves the current view alone, so the plain point lands in view
  // 2.
  EXPECT_EQ(JsonField(outside, "view"), "2");
  // An object outside any macro has no such field in its dump line. The `in` option holds for its
  // own command only and does not carry over to the next.
  EXPECT_EQ(JsonField(outside, "macro"), "");
}

TEST(ZvhostDrawing, InMacroNeedsAMacroObjectOfTheActiveDrawing) {
  using Bad = ZvhostBadCase;
  // Each row holds the script, the error and the lines printed before it. An existing id is not
  // enough: in the second row object 1 is a segment. In the last row circle 2 lies directly in the
  // view, so it cannot bound a hatch that goes into macro 1.
  const Bad cases[] = {
      {"drawing\nadd segment 0 0 1 1 in 5\n", "line 2: no macro object 5 in the active drawing",
       {R"({"doc":1})"}},
      {"drawing\nadd segment 0 0 1 1\nadd point 0 0 in 1\n",
       "line 3: no macro object 1 in the active drawing", {R"({"doc":1})", R"({"object":1})"}},
      // A macro object of another drawing.
      {"drawing\nadd macro 12\ndrawing\nadd point 0 0 in 1\n",
       "line 4: no macro object 1 in the active drawing",
       {R"({"doc":1})", R"({"object":1})", R"({"doc":2})"}},
      {"drawing\nadd macro 12\nadd point 0 0 in\n", "line 3: unexpected 'in'",
       {R"({"doc":1})", R"({"object":1})"}},
      {"drawing\nadd macro 12\nadd point 0 0 in x\n", "line 3:", {R"({"doc":1})", R"({"object":1})"}},
      {"drawing\nadd macro 12\nadd view 0 0 1 in 1\n", "line 3:", {R"({"doc":1})", R"({"object":1})"}},
      // A hatch inside a macro object is bounded by curves inside it.
      {"drawing\nadd macro 12 at 5 5\nadd circle 0 0 2\nadd hatch 2 in 1\n",
       "line 4: a boundary is no curve where the region goes",
       {R"({"doc":1})", R"({"object":1})", R"({"object":2})"}},
  };
  for (const Bad& c : cases) ExpectRefused(c);
}

TEST(ZvhostDrawing, SelectionAsTheLibrarySeesIt) {
  // Command 39 works on the selected objects and tells whether there are any.
  const char* none =
      R"({"command":39,"enable":false,"checked":0,"reason":"The command is not available:\nNo objects are selected in the active view."})";
  // Only enable and the reason follow the selection; checked stays 0 either way.
  const char* some = R"({"command":39,"enable":true,"checked":0,"reason":""})";
  // The third case also shows that a selection outlives a switch of documents: it is there again
  // after `activate 1`. In the last case `unselect` is accepted with no document open, where
  // `select` would be refused, and neither prints anything.
  const Case cases[] = {
      {"drawing\nadd segment 0 0 1 1\nstate 39\nselect 1\nstate 39\nunselect\nstate 39\n",
       {R"({"doc":1})", R"({"object":1})", none, some, none}},
      // Unknown ids are skipped; selecting only those selects nothing.
      {"drawing\nadd segment 0 0 1 1\nselect 7 8\nstate 39\nselect 7 1\nstate 39\n",
       {R"({"doc":1})", R"({"object":1})", none, some}},
      // The selection is the active document's.
      {"drawing\nadd segment 0 0 1 1\nselect 1\ndrawing\nstate 39\nactivate 1\nstate 39\n",
       {R"({"doc":1})", R"({"object":1})", R"({"doc":2})", none, some}},
      {"unselect\nmodel\nadd modelobject Body 5\nselect 1\nunselect\n",
       {R"({"doc":1})", R"({"object":1})"}},
  };
  for (const Case& c : cases) ExpectPrinted(c);
}

TEST(ZvhostDrawing, EditedObjectHighlightsCursorStepAndKeys) {
  // `edit 0` is accepted although no object has that id, while any other id must be a macro
  // object. Selecting does not highlight, so the list stays empty in the third case. The key
  // switch may be written on and off or 1 and 0, and the codes 0 and 255 are the two ends of the
  // accepted range.
  const Case cases[] = {
      {"drawing\nadd macro 49\nedit 1\nrun 100\nedit 1\nedit 0\nrun 100\ndump\n",
       {R"({"doc":1})", R"({"object":1})",
        Macro(1, 0, R"("x":0,"y":0,"angle":0)", 49, kIdentity, "", "[0,0,0,0]")}},
      {"highlighted\n", {R"({"highlighted":[]})"}},
      {"drawing\nadd segment 0 0 1 1\nselect 1\nhighlighted\n",
       {R"({"doc":1})", R"({"object":1})", R"({"highlighted":[]})"}},
      {"model\nhighlighted\n", {R"({"doc":1})", R"({"highlighted":[]})"}},
      {"drawing\ncursorstep on\ncursorstep on 2.5\ncursorstep off\nmodel\ncursorstep 1 10\n",
       {R"({"doc":1})", R"({"doc":2})"}},
      {"keydown 17 on\nkeydown 17 off\nkeydown 0 1\nkeydown 255 0\nmenu\n", {R"({"menu":200})"}},
  };
  for (const Case& c : cases) ExpectPrinted(c);
}

TEST(ZvhostDrawing, MalformedUsesStopWithTheirLineNumber) {
  using Bad = ZvhostBadCase;
  // Where both could fail, the argument count is reported before a missing document: `cursorstep`
  // alone has a wrong count, `cursorstep on` has no document. An option lacking its values is
  // reported as unexpected under its own name, as with `at 1`. Limits are tried just outside, such
  // as signs 3 and -2 for the range -1 to 2. Key 273 is 256 + 17, so cut to one byte it would be
  // key 17. The /dev/full device is Linux's: it opens normally and fails on writing.
  const Bad cases[] = {
      {"add\n", "line 1: too few arguments", {}},
      {"add view 0 0 1\n", "line 1: no active drawing", {}},
      {"model\nadd view 0 0 1\n", "line 2: no active drawing", {R"({"doc":1})"}},
      {"drawing\nadd view 0 0\n", "line 2: too few arguments", {R"({"doc":1})"}},
      {"drawing\nadd view 0 0 1 0 9\n", "line 2: wrong number of arguments", {R"({"doc":1})"}},
      {"drawing\nadd view 0 0 x\n", "line 2: not a number: x", {R"({"doc":1})"}},
      {"drawing\nadd view 0 0 0\n",
       "line 2: the scale of a view must be positive: 0",
       {R"({"doc":1})"}},
      {"drawing\nadd view 0 0 -2\n",
       "line 2: the scale of a view must be positive: -2",
       {R"({"doc":1})"}},
      {"add modelobject Body 5\n", "line 1: no active drawing or model", {}},
      {"drawing\nadd modelobject Body 5\n", "line 2: no active drawing or model", {R"({"doc":1})"}},
      {"model\nadd modelobject Body\n", "line 2: wrong number of arguments", {R"({"doc":1})"}},
      {"model\nadd modelobject Body x\n", "line 2: not an integer: x", {R"({"doc":1})"}},
      {"model\nadd modelobject Body 5 1 2\n",
       "line 2: wrong number of arguments",
       {R"({"doc":1})"}},
      {"add macro 49\n", "line 1: no active drawing or model", {}},
      {"drawing\nadd macro\n", "line 2: too few arguments", {R"({"doc":1})"}},
      {"drawing\nadd macro x\n", "line 2: not an integer: x", {R"({"doc":1})"}},
      {"drawing\nadd macro 49 record\n", "line 2: unexpected 'record'", {R"({"doc":1})"}},
      {"drawing\nadd macro 49 record 123\n", "line 2: odd number of hex digits", {R"({"doc":1})"}},
      {"drawing\nadd macro 49 at 1\n", "line 2: unexpected 'at'", {R"({"doc":1})"}},
      {"drawing\nadd macro 49 at 1 2 up\n", "line 2: not a number: up", {R"({"doc":1})"}},
      {"drawing\nadd macro 49 colour 3\n", "line 2: unexpected 'colour'", {R"({"doc":1})"}},
      {"select\n", "line 1: too few arguments", {}},
      {"select 1\n", "line 1: no active drawing or model", {}},
      {"textdoc\nselect 1\n", "line 2: no active drawing or model", {R"({"doc":1})"}},
      {"drawing\nselect one\n", "line 2: not an integer: one", {R"({"doc":1})"}},
      {"unselect 1\n", "line 1: wrong number of arguments", {}},
      {"edit\n", "line 1: wrong number of arguments", {}},
      {"edit 1\n", "line 1: no macro object 1 in the active drawing", {}},
      {"drawing\nadd segment 0 0 1 1\nedit 1\n",
       "line 3: no macro object 1 in the active drawing",
       {R"({"doc":1})", R"({"object":1})"}},
      {"drawing\nedit 4\n", "line 2: no macro object 4 in the active drawing", {R"({"doc":1})"}},
      {"highlighted 1\n", "line 1: wrong number of arguments", {}},
      {"cursorstep\n", "line 1: wrong number of arguments", {}},
      {"cursorstep on\n", "line 1: no active document", {}},
      {"drawing\ncursorstep maybe\n", "line 2: expected on or off", {R"({"doc":1})"}},
      {"drawing\ncursorstep on x\n", "line 2: not a number: x", {R"({"doc":1})"}},
      {"drawing\ncursorstep on 1 2\n", "line 2: wrong number of arguments", {R"({"doc":1})"}},
      {"keydown 17\n", "line 1: wrong number of arguments", {}},
      {"keydown ctrl on\n", "line 1: not an integer: ctrl", {}},
      {"keydown 17 down\n", "line 1: expected on or off", {}},
      // A code beyond the host's key table would set another key.
      {"keydown 273 on\n", "line 1: key code 0-255, not 273", {}},
      {"keydown -1 on\n", "line 1: key code 0-255, not -1", {}},
      // Values the host's types cannot hold, or that no drawing can mean.
      {"drawing\nadd marker 0 0 3 5\n",
       "line 2: a centre-marker sign is -1 to 2, not 3",
       {R"({"doc":1})"}},
      {"drawing\nadd marker 0 0 -2 5\n",
       "line 2: a centre-marker sign is -1 to 2, not -2",
       {R"({"doc":1})"}},
      {"drawing\nadd marker 0 0 1 -5\n",
       "line 2: a semi-axis length must not be negative: -5",
       {R"({"doc":1})"}},
      {"drawing\nadd segment 0 0 1 1 layer -1\n",
       "line 2: a layer must not be negative: -1",
       {R"({"doc":1})"}},
      {"drawing\nadd circle 0 0 -1\n",
       "line 2: a radius must not be negative: -1",
       {R"({"doc":1})"}},
      {"drawing\nadd arc 0 0 -1 0 90\n",
       "line 2: a radius must not be negative: -1",
       {R"({"doc":1})"}},
      // A kind that has no layer option says so rather than put the object on layer 0.
      {"drawing\nadd circle 0 0 5 layer 2\n", "line 2: unexpected 'layer'", {R"({"doc":1})"}},
      {"drawing\nadd point 0 0 layer 2\n", "line 2: unexpected 'layer'", {R"({"doc":1})"}},
      {"drawing\nadd circle 0 0 nan\n", "line 2: not a number: nan", {R"({"doc":1})"}},
      {"drawing\nadd point inf 0\n", "line 2: not a number: inf", {R"({"doc":1})"}},
      {"drawing\nadd point 1e300 0\n",
       "line 2: a coordinate or length must be at most 1e9 in size",
       {R"({"doc":1})"}},
      {"drawing\nadd view 1e10 0 1\n",
       "line 2: a coordinate or length must be at most 1e9 in size",
       {R"({"doc":1})"}},
      {"drawing\nadd view 0 0 1e300\n",
       "line 2: the scale of a view must be at most 1e6: 1e300",
       {R"({"doc":1})"}},
      {"drawing\ncursorstep on 0\n", "line 2: a cursor step must be positive: 0", {R"({"doc":1})"}},
      {"drawing\ncursorstep on -2\n",
       "line 2: a cursor step must be positive: -2",
       {R"({"doc":1})"}},
      {"model\nadd modelobject Body 5 1\n",
       "line 2: no model object 1 to own it",
       {R"({"doc":1})"}},
      {"model\nadd modelobject Body 5\nadd modelobject Face 6 7\n",
       "line 3: no model object 7 to own it",
       {R"({"doc":1})", R"({"object":1})"}},
      // The object-properties commands need an object of the active document.
      {"drawing\nproperties 3\n", "line 2: no object 3 in the active document", {R"({"doc":1})"}},
      {"drawing\nadd point 0 0\nsetprop 2 1155 1\n",
       "line 3: no object 2 in the active document",
       {R"({"doc":1})", R"({"object":1})"}},
      {"drawing\npropmouse 1 1155 0\n",
       "line 2: no object 1 in the active document",
       {R"({"doc":1})"}},
      {"drawing\nadd point 0 0\nsetprop 1 1155 1\n",
       "line 3: object 1 has no property 1155",
       {R"({"doc":1})", R"({"object":1})"}},
      {"drawing\nadd point 0 0\npropmouse 1 1155 0\n",
       "line 3: no library object 1",
       {R"({"doc":1})", R"({"object":1})"}},
      {"model\nview\n", "line 2: no active drawing", {R"({"doc":1})"}},
      // Without a document there is nothing to dump or draw; a part has no picture.
      {"dump\n", "line 1: dump: no active document", {}},
      {"svg out.svg\n", "line 1: svg: no active document", {}},
      {"model\nsvg out.svg\n", "line 2: svg: no picture of a part", {R"({"doc":1})"}},
      // The disk refuses the bytes only when they are flushed.
      {"drawing\nsvg /dev/full\n", "line 2: svg: cannot write /dev/full", {R"({"doc":1})"}},
  };
  // The output listed in a row belongs to the commands before the refused one, which have already
  // taken effect; the refused line adds nothing to it.
  for (const Bad& c : cases) ExpectRefused(c);
}

}  // namespace
