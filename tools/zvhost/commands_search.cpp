// Texts and annotations the find panel searches, and the parts of a document as a whole: tables,
// tolerance frames, leaders, signs and dimensions; layout sheets and stamps, technical
// requirements, the roughness sign, specification descriptions and objects, the lines of a text
// document; read-only documents, hidden views and layers, and the host searches stalled for tests.
#include "host/driver/search.h"
#include "script.h"

namespace {

using host::JsonObject;

// Being marked noreturn, this can end a branch that must not go on, and the code after it may rely
// on the condition just tested.
[[noreturn]] void Malformed(const std::string& why) { throw zvhost::ScriptError(why); }

// The host calls below report failure through an error string, where empty means success. Check
// must run before their returned number is printed, or a failed call would look like a result.
void Check(const std::string& error) {
  if (!error.empty()) Malformed(error);
}

// The count includes word 0. It sets only a lower limit; surplus words are judged by the loops
// that read the options.
void NeedAtLeast(const zvhost::Args& args, size_t n) {
  if (args.Size() < n) Malformed("too few arguments");
}

// The trailing words every add takes: style N, layer N, in MACRO.
bool TakePlacementOption(const zvhost::Args& args, size_t& i, host::AnnotationSpec& spec) {
  const std::string& word = args.Word(i);
  // Without a following word nothing is taken and i stays put, so a trailing "style" ends up as an
  // unexpected word in the caller. On success i is left on the value, and the caller's loop moves
  // past it.
  if (!args.Has(i + 1)) return false;
  if (word == "style")
    spec.style = args.Int(++i);
  else if (word == "layer")
    spec.layer = args.Int(++i);
  else if (word == "in")
    spec.macro = args.Int(++i);
  else
    return false;
  return true;
}

// Slot and markup pairs, string, and the sign's own words, from word i on.
void ReadAnnotationWords(const zvhost::Args& args, size_t i, host::AnnotationSpec& spec) {
  for (; i < args.Size(); ++i) {
    const std::string& word = args.Word(i);
    // The shared placement words are tried first, so the chain below deals only with what they did
    // not take.
    if (TakePlacementOption(args, i, spec)) continue;
    if (word == "string" && args.Has(i + 1)) {
      spec.string = args.Text(++i);
    } else if (word == "cell" && args.Has(i + 3)) {
      const int row = args.Int(i + 1), column = args.Int(i + 2);
      spec.cells.push_back({row, column, args.Text(i + 3)});
      // A cell takes four words: with "cell" at index 5, the row, column and markup are at 6, 7
      // and 8. Adding 3 leaves i on 8, and the loop goes on at 9.
      i += 3;
    } else if (word == "api" && args.Has(i + 1)) {
      spec.api = args.Int(++i);
    } else if (word == "at" && args.Has(i + 2)) {
      // The point is kept as a pair because "at" needs both numbers; with only one word after it,
      // this branch is not entered.
      spec.third = std::make_pair(args.Real(i + 1), args.Real(i + 2));
      i += 2;
    } else if (word == "orientation" && args.Has(i + 1)) {
      spec.orientation = args.Int(++i);
    } else if (word == "arrow" && args.Has(i + 1)) {
      spec.arrow = args.Int(++i);
    } else if (word == "value" && args.Has(i + 1)) {
      spec.value = args.Real(++i);
    } else if (word == "notext") {
      spec.noText = true;
    } else if (word == "noparams") {
      spec.noParams = true;
    } else if (word == "nounit") {
      spec.noUnit = true;
    } else if (args.Has(i + 1) && !word.empty() &&
               word.find_first_not_of("0123456789") == std::string::npos) {
      // A word made only of digits is a slot number, and the next word is its markup. A signed
      // number such as -1 does not qualify and is reported as unexpected.
      spec.slots.push_back({args.Int(i), args.Text(i + 1)});
      ++i;
    } else {
      // Known words that lack their values land here too, because each branch above first checks
      // that enough words follow.
      Malformed("unexpected '" + word + "'");
    }
  }
}

void PrintNumber(zvhost::Session& session, const char* key, int value) {
  session.Print(JsonObject().Set(key, value));
}

// The annotation a kind of add began, with its words from `from` on.
void AddAnnotation(zvhost::Session& session, const zvhost::Args& args, host::AnnotationSpec spec,
                   size_t from) {
  // The caller has filled in the family, code and position. The spec is passed by value, so the
  // remaining words complete this function's own copy before the host sees it.
  ReadAnnotationWords(args, from, spec);
  std::string error;
  const int id = host::AddAnnotation(session.driver, spec, error);
  Check(error);
  PrintNumber(session, "object", id);
}

void AddDimensionOrLeader(zvhost::Session& session, const zvhost::Args& args) {
  // The kind, TYPE and four coordinates make six words, so the optional words start at index 6.
  NeedAtLeast(args, 6);
  host::AnnotationSpec spec;
  spec.family =
      args.Word(0) == "dimension" ? host::AnnotationKind::dimension : host::AnnotationKind::leader;
  spec.code = args.Int(1);
  // The coordinates are stored flat in script order, X1 Y1 X2 Y2, not as pairs.
  for (size_t i = 2; i < 6; ++i) spec.points.push_back(args.Real(i));
  AddAnnotation(session, args, spec, 6);
}

void AddTableOrTolerance(zvhost::Session& session, const zvhost::Args& args) {
  NeedAtLeast(args, 5);
  host::AnnotationSpec spec;
  const bool table = args.Word(0) == "table";
  spec.family = table ? host::AnnotationKind::table : host::AnnotationKind::tolerance;
  // Tables and tolerance frames have one fixed code each, where dimensions, leaders and signs read
  // theirs from the script.
  spec.code = table ? zvapi::zvDrTable : zvapi::zvDrTolerance;
  spec.rows = args.Int(1);
  spec.columns = args.Int(2);
  spec.points = {args.Real(3), args.Real(4)};
  AddAnnotation(session, args, spec, 5);
}

// Initialising these constants is what registers the kinds. Dimension and leader share one
// handler, as do table and tolerance, so each handler looks at word 0 to learn which one was asked
// for.
const bool dimensionRegistered = zvhost::RegisterAddKind(
    "dimension",
    "add dimension TYPE X1 Y1 X2 Y2 [SLOT \"MARKUP\"]... [string \"TEXT\"] [at X3 Y3] [orientation "
    "0|1|2] [value V] [arrow 0|1|2] [notext]",
    false, AddDimensionOrLeader);
const bool leaderRegistered = zvhost::RegisterAddKind(
    "leader", "add leader TYPE X1 Y1 X2 Y2 [SLOT \"MARKUP\"]...",
    false, AddDimensionOrLeader);
const bool tableRegistered = zvhost::RegisterAddKind(
    "table", "add table ROWS COLS X Y [cell R C \"MARKUP\"]...",
    false, AddTableOrTolerance);
const bool toleranceRegistered = zvhost::RegisterAddKind(
    "tolerance",
    "add tolerance ROWS COLS X Y [cell R C \"MARKUP\"]...", false,
    AddTableOrTolerance);

ZVHOST_ADD_KIND("sign",
                "add sign TYPE X Y [SLOT \"MARKUP\"]... [string \"TEXT\"] [api N] [noparams] "
                "[nounit]",
                false) {
  NeedAtLeast(args, 4);
  host::AnnotationSpec spec;
  spec.family = host::AnnotationKind::sign;
  spec.code = args.Int(1);
  // A sign has a single point, so its optional words start at index 4.
  spec.points = {args.Real(2), args.Real(3)};
  AddAnnotation(session, args, spec, 4);
}

}  // namespace

ZVHOST_COMMAND("readonly", "readonly DOC on|off") {
  args.Expect(2);
  if (!host::SetReadOnly(session.driver, args.Int(0), args.OnOff(1)))
    Malformed("no document " + args.Word(0));
}

ZVHOST_COMMAND("stall", "stall SearchText|SearchTextLine [off]") {
  args.Expect(1, 2);
  const std::string& which = args.Word(0);
  // Both names are checked here, so the comparison passed to StallSearch below can treat anything
  // but SearchTextLine as SearchText.
  if (which != "SearchText" && which != "SearchTextLine") Malformed("no host search " + which);
  // The stall is switched on unless the line ends with off; any other second word is an error.
  bool on = true;
  if (args.Has(1)) {
    if (args.Word(1) != "off") Malformed("unexpected '" + args.Word(1) + "'");
    on = false;
  }
  host::StallSearch(which == "SearchTextLine", on);
}

ZVHOST_COMMAND("sheet", "sheet add | sheet remove") {
  args.Expect(1);
  // Any other word is refused here, so what is not a remove below must be an add.
  if (args.Word(0) != "add" && args.Word(0) != "remove")
    Malformed("unexpected '" + args.Word(0) + "'");
  std::string error;
  // Removing has no number to report, so it returns before the add and prints nothing on success.
  if (args.Word(0) == "remove") {
    host::RemoveSheet(session.driver, error);
    Check(error);
    return;
  }
  const int sheet = host::AddSheet(session.driver, error);
  Check(error);
  PrintNumber(session, "sheet", sheet);
}

ZVHOST_COMMAND("sheetbox", "sheetbox X1 Y1 X2 Y2") {
  args.Expect(4);
  std::string error;
  session.driver.SetSheetBox(args.Coordinate(0), args.Coordinate(1), args.Coordinate(2),
                             args.Coordinate(3), error);
  Check(error);
}

ZVHOST_COMMAND("stamp", "stamp CELL \"MARKUP\" [sheet N]") {
  args.Expect(2, 4);
  int sheet = 1;
  if (args.Has(2)) {
    // The count check above also lets three words through, so this test catches "sheet" without
    // its number. When the option is left out, the cell belongs to sheet 1.
    if (args.Word(2) != "sheet" || !args.Has(3)) Malformed("unexpected '" + args.Word(2) + "'");
    sheet = args.Int(3);
  }
  std::string error;
  host::SetStampCell(session.driver, sheet, args.Int(0), args.Text(1), error);
  Check(error);
}

ZVHOST_COMMAND("techreq", "techreq \"MARKUP\"") {
  args.Expect(1);
  std::string error;
  host::SetTechnicalRequirements(session.driver, args.Text(0), error);
  Check(error);
}

ZVHOST_COMMAND("specrough", "specrough \"TEXT\"") {
  args.Expect(1);
  std::string error;
  host::SetSpecRough(session.driver, args.Text(0), error);
  Check(error);
}

ZVHOST_COMMAND("specdesc", "specdesc [library \"TEXT\"] [style N]") {
  // specdesc [library "TEXT"] [style N]
  std::wstring library;
  int style = 0;
  // The options may come in either order, and both may be missing, which passes an empty library
  // and style 0 to the host. A repeated option overwrites the earlier one.
  for (size_t i = 0; i < args.Size(); ++i) {
    const std::string& word = args.Word(i);
    if (word == "library" && args.Has(i + 1))
      library = args.Text(++i);
    else if (word == "style" && args.Has(i + 1))
      style = args.Int(++i);
    else
      Malformed("unexpected '" + word + "'");
  }
  std::string error;
  const int description = host::AddSpecDescription(session.driver, library, style, error);
  Check(error);
  PrintNumber(session, "description", description);
}

ZVHOST_COMMAND("specsection", "specsection \"NAME\"") {
  args.Expect(1);
  std::string error;
  const int section = host::AddSpecSection(session.driver, args.Text(0), error);
  Check(error);
  PrintNumber(session, "section", section);
}

ZVHOST_COMMAND("speccolumn", "speccolumn main|extra \"NAME\" TYPE VALUE [exec N]") {
  // speccolumn main|extra "NAME" TYPE VALUE [exec N]
  NeedAtLeast(args, 4);
  // The flag stands for main, and the next line refuses everything but extra, so false can only
  // mean extra.
  const bool main = args.Word(0) == "main";
  if (!main && args.Word(0) != "extra") Malformed("expected main or extra: " + args.Word(0));
  host::ColumnStyleValue style;
  style.name = args.Text(1);
  const int type = args.Int(2), value = args.Int(3);
  // Both numbers are checked before the casts below, because a cast would accept any integer. The
  // limits are inclusive.
  if (type < 0 || type > zvapi::zvSColumnCount) Malformed("a column type is 0 to 6");
  if (value < 0 || value > zvapi::zvValueTypeString) Malformed("a value type is 0 to 3");
  style.type = static_cast<zvapi::zvSpecificationColumnTypeEnum>(type);
  style.value = static_cast<zvapi::zvValueTypeEnum>(value);
  if (args.Size() > 4) {
    // Once there is a fifth word, there must be exactly six, so "exec" without its number is
    // refused. Without the option, exec keeps the default of its struct.
    args.Expect(6);
    if (args.Word(4) != "exec") Malformed("unexpected '" + args.Word(4) + "'");
    style.exec = args.Int(5);
  }
  std::string error;
  const int position = host::AddSpecColumn(session.driver, main, style, error);
  Check(error);
  PrintNumber(session, "column", position);
}

ZVHOST_COMMAND("specobject",
               "specobject base|comment [\"MARKUP\"]... [linked] [of N] [on ID] [section \"NAME\"] "
               "[extra \"MARKUP\"]... [count EXEC N]...") {
  NeedAtLeast(args, 1);
  host::SpecObjectSpec spec;
  if (args.Word(0) == "base")
    spec.base = true;
  else if (args.Word(0) != "comment")
    Malformed("expected base or comment: " + args.Word(0));
  // Keywords may come in any order and are matched before plain words. A word that matches none of
  // them is the markup of the next column, so columns are stored in script order.
  for (size_t i = 1; i < args.Size(); ++i) {
    const std::string& word = args.Word(i);
    if (word == "linked")
      spec.linked = true;
    else if (word == "of" && args.Has(i + 1))
      spec.of = args.Int(++i);
    else if (word == "on" && args.Has(i + 1))
      spec.on = args.Int(++i);
    else if (word == "section" && args.Has(i + 1))
      spec.section = args.Text(++i);
    else if (word == "extra" && args.Has(i + 1))
      spec.extra.push_back(args.Text(++i));
    else if (word == "count" && args.Has(i + 2)) {
      const int exec = args.Int(i + 1);
      // The execution is an integer but the count is a real: "count 2 1.5" stores 2 with 1.5.
      // Adding 2 to i then skips both values.
      spec.counts.push_back({exec, args.Real(i + 2)});
      i += 2;
    } else
      spec.columns.push_back(args.Text(i));
  }
  std::string error;
  const int object = host::AddSpecObject(session.driver, spec, error);
  Check(error);
  PrintNumber(session, "specobject", object);
}

ZVHOST_COMMAND("textline",
               "textline \"MARKUP\" | textline text \"MARKUP\" | textline table ROWS COLS [cell R "
               "C \"MARKUP\"]...") {
  NeedAtLeast(args, 1);
  host::TextLineSpec spec;
  // The first word picks the form. Only text and table are special; anything else is taken as the
  // markup of an ordinary line.
  if (args.Word(0) == "text") {
    args.Expect(2);
    spec.kind = zvapi::zvTextLineInsertedText;
    spec.markup = args.Text(1);
  } else if (args.Word(0) == "table") {
    NeedAtLeast(args, 3);
    spec.kind = zvapi::zvTextLineInsertedTable;
    spec.rows = args.Int(1);
    spec.columns = args.Int(2);
    // Cells come in groups of four words, hence the step of 4. With two cells the groups start at
    // 3 and 7, and the line ends at 11 words; a group cut short fails the check inside.
    for (size_t i = 3; i < args.Size(); i += 4) {
      if (args.Word(i) != "cell" || !args.Has(i + 3))
        Malformed("unexpected '" + args.Word(i) + "'");
      spec.cells.push_back({args.Int(i + 1), args.Int(i + 2), args.Text(i + 3)});
    }
  } else {
    // The ordinary form takes exactly one word and leaves the kind at its default, so markup with
    // spaces has to reach here as a single word.
    args.Expect(1);
    spec.markup = args.Text(0);
  }
  std::string error;
  const int line = host::AddTextLine(session.driver, spec, error);
  Check(error);
  PrintNumber(session, "line", line);
}
