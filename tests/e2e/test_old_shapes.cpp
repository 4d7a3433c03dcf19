// Shapes of the older generation (commands 12 to 21 and 29) turned into insertions of the
// shipped fragment library: from the old record to the fragment, its variables and its place,
// and the ways a conversion fails while keeping the old shape.
#include <array>
#include <bit>
#include <cstring>
#include <filesystem>
#include <map>

#include "fixture.h"
#include "host/documents.h"
#include "host/fragments.h"
#include "host/insertions.h"
#include "zvhost_run.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Vars = std::map<std::wstring, double>;

// Writes the four bytes low byte first whatever the machine's byte order, as the records store
// them: 6.0f has the bits 0x40c00000 and becomes 00 00 c0 40, the same bytes the zvhost script
// below spells out by hand. There is no bounds check, so the record must already be at least at +
// 4 bytes long.
void PutFloat(Bytes& b, size_t at, float v) {
  const uint32_t bits = std::bit_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) b[at + size_t(i)] = uint8_t(bits >> (8 * i));
}

// The records of the old kinds: the common head (its switch and angle are never read), then
// the kind's own fields.
Bytes ConeRecord(uint8_t bitVector, float h, float d, float alf, size_t size = 27) {
  // Built at its full 27 bytes first, so that all the writes land inside the buffer; the requested
  // size is applied at the end.
  Bytes b(27, 0);
  b[0] = 7;
  // Deliberately not zero: the cone rows expect an insertion at angle 0, so a conversion that took
  // this angle over would fail them.
  PutFloat(b, 1, 33);
  b[5] = bitVector;
  PutFloat(b, 7, h);
  PutFloat(b, 11, d);
  PutFloat(b, 15, alf);
  b[19] = 0xff;  // the unused 64-bit field
  // Cuts or extends the finished record. Size 5 ends just before the form byte at 5, size 13
  // leaves two of the four diameter bytes at 11, and a longer size is filled with 0xee, so that
  // reading past the known fields gives a visibly wrong value and not a zero.
  b.resize(size, 0xee);
  return b;
}
Bytes TConeRecord(uint8_t bitVector, float h, float d, float alf, float d1) {
  // Size 31 makes room for one more float behind the cone's fields: it starts at 27 and takes four
  // bytes.
  Bytes b = ConeRecord(bitVector, h, d, alf, 31);
  PutFloat(b, 27, d1);
  return b;
}
Bytes RingRecord(uint8_t bitVector, float h, float d, float alf) {
  // Two more floats follow the cone's fields here, at 27 and 31, hence 35 bytes.
  Bytes b = ConeRecord(bitVector, h, d, alf, 35);
  PutFloat(b, 27, 45);  // hatch angle and step, not used
  PutFloat(b, 31, 2);
  return b;
}
// A sign's record is shorter: its number at 5, the diameter at 7 to 10 and the type in the last
// byte. The number counts from zero while the fragment names count from one, so number 3 of type 1
// is expected as "Sign 1.4".
Bytes SignRecord(uint8_t bitVector, float d, uint8_t type) {
  Bytes b(12, 0);
  b[5] = bitVector;
  PutFloat(b, 7, d);
  b[11] = type;
  return b;
}

// One row of the conversion table: the old shape to build and the insertion it must become. The
// expected part comes last and has defaults, so a row that stops after its record or circles says
// that the conversion must be refused.
struct Shape {
  const char* what;
  int command;
  Bytes record;
  // Circles inside the old macro object (centre and radius in its frame).
  std::vector<std::array<double, 3>> circles = {};
  // Its placement.
  double mx = 100, my = 50, mangle = 0;
  // The fragment expected (empty: none) with the values of its variables, its place and angle.
  std::wstring fragment = {};
  // Compared with == against values read from 32-bit floats, so rows need numbers a float holds
  // exactly, such as 12.5; 0.1 would not compare equal.
  Vars vars = {};
  // The place is in the coordinates of the active view: the circle's centre where the circle
  // decides, otherwise the centre of the old object's box.
  double x = 0, y = 0, angle = 0;
};

// The tests share one course: AddOldShape builds the macro object, Convert edits it and runs the
// command, and the test then takes the journal and looks at the model. Convert empties the journal
// itself, so what is taken afterwards belongs to the command.
class OldShapesTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    Drv().NewDocument(zvapi::zvDocumentDrawing);
  }

  // The old shape as the older library stored it, with a segment from its origin to (20, 10)
  // so that its box centre is off its origin, and the circles given.
  int AddOldShape(const Shape& s) {
    const int id = Drv().AddMacro(s.command, Drv().Options().identity, s.record, s.mx, s.my, s.mangle);
    // The segment and the circles are added through the macro object's own container, so their
    // coordinates are in its frame and are moved and turned with it.
    auto container = zvapi::QueryPtr<zvapi::IDrawingContainer>(Drv().Object(id));
    zvapi::ILineSegmentPtr seg = container->GetLineSegments()->Add();
    seg->SetX2(20);
    seg->SetY2(10);
    zvapi::QueryPtr<zvapi::IDrawingObject>(seg)->Update();
    for (const auto& c : s.circles) {
      zvapi::ICirclePtr circle = container->GetCircles()->Add();
      circle->SetXc(c[0]);
      circle->SetYc(c[1]);
      circle->SetRadius(c[2]);
      zvapi::QueryPtr<zvapi::IDrawingObject>(circle)->Update();
    }
    return id;
  }

  // Edits the old shape, as the host asks the library to when the user edits it.
  void Convert(int command, int macro) {
    // A failed ASSERT leaves just this helper, not the calling test, which goes on to its own
    // checks.
    ASSERT_TRUE(Drv().EditObject(macro));
    // Drops what building and editing the shape have logged; otherwise the counts of changes and
    // host processes would include them.
    Drv().TakeJournal();
    Drv().RunCommand(command);
  }

  // Temporary objects are not filtered out, so a phantom insertion left in the model would show up
  // in the callers' counts. The pointers refer to the model's own objects and must not be used
  // after the object is deleted.
  std::vector<host::InsertionObject*> Insertions() {
    std::vector<host::InsertionObject*> out;
    for (host::DrawingItem* item : Drv().Doc2D()->DrawingModel().Items())
      if (auto* insertion = dynamic_cast<host::InsertionObject*>(item)) out.push_back(insertion);
    return out;
  }

  // The fragment library is looked for beside the folder of the library, not in it: for
  // apps/zellib/libzellib.qmx the two steps up give apps, and so apps/Shapes_and_signs.hqv.
  std::wstring Library() {
    return (std::filesystem::path(Drv().Options().library).parent_path().parent_path() /
            "Shapes_and_signs.hqv")
        .wstring();
  }

  // What a failed conversion leaves: the old shape, no insertion, no selection, no edit process.
  void ExpectKept(int macro, const std::vector<host::JournalEntry>& journal) {
    // The journal comes in as an argument because taking it empties it, and the callers also count
    // its changes.
    EXPECT_TRUE(Drv().Object(macro));
    EXPECT_TRUE(Insertions().empty());
    EXPECT_TRUE(Drv().SelectedIds().empty());
    for (const auto& e : journal) EXPECT_NE(e.Kind(), "hostprocess");
  }
};

// Opening and closing the change bracket logs one entry each. A count of 2 therefore means that
// the conversion got as far as changing the document, even if it then gave up, and 0 that it
// stopped earlier.
int Changes(const std::vector<host::JournalEntry>& journal) {
  int n = 0;
  for (const auto& e : journal) n += e.Kind() == "change";
  return n;
}

// The rows also fix how the form byte is read. For a cone 0xf3 acts as 3, but 4 to 7 are refused;
// for the ring kinds 8 on top of the form means no hatching, so 10 is form 2 unhatched. A turned
// object turns its circle: (4, 2) at 90 degrees is (-2, 4), which puts the ring at (98, 54). Sign
// 3.5 ignores its circle, which merely widens the box to x 96 to 120 and y 46 to 60, centre (108,
// 53).
TEST_F(OldShapesTest, RecordsBecomeTheirFragmentsWithVariablesAndPlace) {
  // The macro object at (100, 50) holds the segment to (120, 60): its box centre is (110, 55).
  const std::vector<Shape> shapes = {
      {"cone by D and H", 12, ConeRecord(1, 30, 20, 45), {}, 100, 50, 0,
       L"Geometric shapes/Cone by D and H", {{L"H", 30}, {L"D", 20}, {L"A", 45}}, 110, 55},
      {"cone by D and A", 12, ConeRecord(2, 30, 20, 45), {}, 100, 50, 0,
       L"Geometric shapes/Cone by D and A", {{L"H", 30}, {L"D", 20}, {L"A", 45}}, 110, 55},
      {"cone by H and A, high bits ignored", 12, ConeRecord(0xf3, 30, 20, 45), {}, 100, 50, 0,
       L"Geometric shapes/Cone by H and A", {{L"H", 30}, {L"D", 20}, {L"A", 45}}, 110, 55},
      {"cone form 0", 12, ConeRecord(0, 30, 20, 45)},
      {"cone form 4", 12, ConeRecord(4, 30, 20, 45)},
      {"cone form 5", 12, ConeRecord(5, 30, 20, 45)},
      {"cone form 6", 12, ConeRecord(6, 30, 20, 45)},
      {"cone form 7", 12, ConeRecord(7, 30, 20, 45)},
      {"cone record ending before its form", 12, ConeRecord(1, 30, 20, 45, 5)},
      {"cone record ending inside its diameter: the rest reads 0", 12,
       ConeRecord(1, 30, 20, 45, 13), {}, 100, 50, 0, L"Geometric shapes/Cone by D and H",
       {{L"H", 30}, {L"D", 0}, {L"A", 0}}, 110, 55},
      {"cone record longer than its fields", 12, ConeRecord(1, 30, 20, 45, 64), {}, 100, 50, 0,
       L"Geometric shapes/Cone by D and H", {{L"H", 30}, {L"D", 20}, {L"A", 45}}, 110, 55},
      {"truncated cone by D1, D2 and H", 13, TConeRecord(1, 20, 30, 40, 15), {}, 100, 50, 0,
       L"Geometric shapes/Truncated cone by D1, D2 and H",
       {{L"H", 20}, {L"D1", 30}, {L"D2", 15}, {L"A", 40}}, 110, 55},
      {"truncated cone by D1, D2 and A", 13, TConeRecord(2, 20, 30, 40, 15), {}, 100, 50, 0,
       L"Geometric shapes/Truncated cone by D1, D2 and A",
       {{L"H", 20}, {L"D1", 30}, {L"D2", 15}, {L"A", 40}}, 110, 55},
      {"truncated cone by D, H and A", 13, TConeRecord(3, 20, 30, 40, 15), {}, 100, 50, 0,
       L"Geometric shapes/Truncated cone by D, H and A", {{L"H", 20}, {L"D", 30}, {L"A", 40}},
       110, 55},
      {"truncated cone form 4", 13, TConeRecord(4, 20, 30, 40, 15)},
      {"ring at its single circle", 14, RingRecord(1, 20, 10, 15), {{4, 2, 20}}, 100, 50, 0,
       L"Geometric shapes/Ring", {{L"Rnar", 20}, {L"Rvnut", 10}, {L"Rosi", 15}}, 104, 52},
      {"ring at its circle, the macro object turned", 15, RingRecord(1, 20, 10, 15),
       {{4, 2, 20}}, 100, 50, 90, L"Geometric shapes/Ring",
       {{L"Rnar", 20}, {L"Rvnut", 10}, {L"Rosi", 15}}, 98, 54},
      {"ring with two circles at its box centre", 14, RingRecord(1, 20, 10, 15),
       {{0, 0, 2}, {20, 10, 2}}, 100, 50, 0, L"Geometric shapes/Ring",
       {{L"Rnar", 20}, {L"Rvnut", 10}, {L"Rosi", 15}}, 110, 55},
      // The circle's edge widens the box to (98, 48).
      {"torus, hatched", 16, RingRecord(2, 5, 99, 15), {{0, 0, 2}}, 100, 50, 0,
       L"Geometric shapes/Torus, hatched", {{L"R", 5}, {L"B", 15}}, 109, 54},
      {"torus without hatching", 16, RingRecord(10, 5, 99, 15), {}, 100, 50, 0,
       L"Geometric shapes/Torus", {{L"R", 5}, {L"B", 15}}, 110, 55},
      {"hollow torus, hatched", 17, RingRecord(3, 8, 4, 20), {}, 100, 50, 0,
       L"Geometric shapes/Hollow torus, hatched", {{L"B", 20}, {L"Rnar", 8}, {L"Rvnut", 4}},
       110, 55},
      {"hollow torus", 17, RingRecord(11, 8, 4, 20), {}, 100, 50, 0,
       L"Geometric shapes/Hollow torus", {{L"B", 20}, {L"Rnar", 8}, {L"Rvnut", 4}}, 110, 55},
      {"slot from the top", 18, RingRecord(4, 40, 99, 10), {}, 100, 50, 0,
       L"Geometric shapes/Slot, top view", {{L"L", 40}, {L"S", 10}}, 110, 55},
      {"slot from the side", 18, RingRecord(5, 4, 30, 8), {}, 100, 50, 0,
       L"Geometric shapes/Slot, side view", {{L"D", 30}, {L"B", 8}, {L"H", 4}}, 110, 55},
      {"ring form 6", 14, RingRecord(6, 4, 30, 8)},
      {"conventional sign 1.4 at its circle, turned to 270", 19, SignRecord(3, 12.5f, 1),
       {{4, 2, 6}}, 100, 50, 0, L"Conventional signs/Sign 1.4", {{L"D", 12.5}}, 104, 52, 270},
      {"conventional sign 1.5 at 90", 20, SignRecord(4, 12.5f, 1), {{0, 0, 6}}, 100, 50, 0,
       L"Conventional signs/Sign 1.5", {{L"D", 12.5}}, 100, 50, 90},
      {"conventional sign 1 beyond its table", 19, SignRecord(6, 12.5f, 1), {{4, 2, 6}}},
      {"conventional sign 2.3 at 180", 21, SignRecord(2, 8, 2), {{0, 0, 4}}, 100, 50, 0,
       L"Conventional signs/Sign 2.3", {{L"D", 8}}, 100, 50, 180},
      {"conventional sign 2 without a circle at its box centre", 21, SignRecord(0, 8, 2), {},
       100, 50, 0, L"Conventional signs/Sign 2.1", {{L"D", 8}}, 110, 55, 0},
      {"conventional sign 2 beyond its table", 21, SignRecord(4, 8, 2)},
      {"conventional sign 3.5 at its box centre, turned to 270", 20, SignRecord(4, 10, 3),
       {{0, 0, 4}}, 100, 50, 0, L"Conventional signs/Sign 3.5", {{L"D", 10}}, 108, 53, 270},
      {"conventional sign 3.7 at 90", 20, SignRecord(6, 10, 3), {}, 100, 50, 0,
       L"Conventional signs/Sign 3.7", {{L"D", 10}}, 110, 55, 90},
      {"conventional sign of group 0", 19, SignRecord(0, 10, 0)},
      {"conventional sign of group 4", 19, SignRecord(0, 10, 4)},
      {"optic sign 1 at its circle", 29, SignRecord(0, 6, 1), {{-3, 1, 3}}, 100, 50, 0,
       L"Optical signs/Optical sign 1", {{L"D", 6}}, 97, 51},
      {"optic sign 12, its sign number not read", 29, SignRecord(9, 6, 12), {{0, 0, 3}}, 100, 50,
       0, L"Optical signs/Optical sign 12", {{L"D", 6}}, 100, 50},
      {"optic sign 0", 29, SignRecord(0, 6, 0), {{0, 0, 3}}},
      {"optic sign 13", 29, SignRecord(0, 6, 13), {{0, 0, 3}}},
  };
  for (const Shape& s : shapes) {
    SCOPED_TRACE(s.what);
    const int macro = AddOldShape(s);
    Convert(s.command, macro);
    const std::vector<host::JournalEntry> journal = Drv().TakeJournal();
    // A refused record must be recognised before the document is touched, hence no change entries
    // at all, unlike the failures tested further down.
    if (s.fragment.empty()) {
      ExpectKept(macro, journal);
      EXPECT_EQ(Changes(journal), 0);
      // The next row expects to find nothing but its own shape and insertion.
      ASSERT_TRUE(Drv().DeleteObject(macro));
      continue;
    }
    EXPECT_FALSE(Drv().Object(macro));
    const std::vector<host::InsertionObject*> insertions = Insertions();
    // Fatal, because the checks below use the first element.
    ASSERT_EQ(insertions.size(), 1u);
    host::InsertionObject& ins = *insertions[0];
    EXPECT_EQ(ins.definition->type, zvapi::zvTBodyFragment);
    // The name keeps the bar that separates library and fragment but has no library path before
    // it; the path stands in the source alone.
    EXPECT_EQ(ins.definition->name, L"|" + s.fragment);
    EXPECT_EQ(ins.definition->source, Library() + L"|" + s.fragment);
    EXPECT_NEAR(ins.shown.x, s.x, 1e-9);
    EXPECT_NEAR(ins.shown.y, s.y, 1e-9);
    EXPECT_NEAR(ins.shown.angle, s.angle, 1e-9);
    // The values must have been applied, not just set and left waiting for an update.
    EXPECT_FALSE(ins.HasPending());
    EXPECT_TRUE(ins.redrawFlag);
    EXPECT_FALSE(Drv().Doc2D()->DrawingModel().IsTemporary(ins));
    // Exactly the table's variables, each set from the record.
    Vars got;
    // Names and values are two lists matched by index. Collected in a map, they are compared
    // without regard to their order in the fragment, while an extra or missing variable still
    // fails.
    for (size_t i = 0; i < ins.fragment->variables.size(); ++i)
      got[ins.fragment->variables[i]] = ins.shown.values[i];
    EXPECT_EQ(got, s.vars);
    // The fragment draws something where the old shape was.
    EXPECT_FALSE(ins.ShownCurves().empty());
    EXPECT_EQ(Drv().SelectedIds(), std::vector<int>{ins.id});
    int processes = 0;
    for (const auto& e : journal)
      if (e.Kind() == "hostprocess") {
        ++processes;
        EXPECT_EQ(e.Int("type"), 35736);
        EXPECT_EQ(e.Text("flag"), "true");
      }
    EXPECT_EQ(processes, 1);
    // The bracket was opened once and closed once.
    EXPECT_EQ(Changes(journal), 2);
    ASSERT_TRUE(Drv().DeleteObject(ins.id));
    // ExpectKept demands an empty selection, so the selected insertion of this row must not linger
    // into a row that is refused.
    Drv().Unselect();
  }
}

// The numbers are string ids of the library, and their texts are the fragment names. Reading the
// names through the library and the fragments from the shipped file shows that the two agree,
// without the names being repeated here.
TEST_F(OldShapesTest, EveryFragmentTheTableNamesIsShippedWithExactlyItsVariables) {
  host::FragmentLibrary library;
  std::string error;
  ASSERT_TRUE(host::ReadFragmentLibrary(Library(), library, error)) << error;
  const std::vector<std::pair<int, std::vector<std::wstring>>> table = {
      {430, {L"H", L"D", L"A"}},         {431, {L"H", L"D", L"A"}},
      {432, {L"H", L"D", L"A"}},         {433, {L"H", L"D1", L"D2", L"A"}},
      {434, {L"H", L"D1", L"D2", L"A"}}, {435, {L"H", L"D", L"A"}},
      {436, {L"Rnar", L"Rvnut", L"Rosi"}}, {437, {L"R", L"B"}},
      {438, {L"R", L"B"}},               {439, {L"B", L"Rnar", L"Rvnut"}},
      {440, {L"B", L"Rnar", L"Rvnut"}},  {441, {L"L", L"S"}},
      {442, {L"D", L"B", L"H"}},
  };
  auto name = [&](int id) {
    zvapi::IProceduresLibraryPtr lib =
        Host().GetLibraryManager()->GetProceduresLibraries()->GetItem(L"APP_ZelLib");
    return lib->GetDictionary()->GetText(nullptr, id);
  };
  // Must come before the first call of name, which asks the host for the loaded library's
  // dictionary.
  ASSERT_TRUE(Drv().Load());
  std::vector<std::pair<int, std::vector<std::wstring>>> all = table;
  for (int id = 401; id <= 429; ++id) all.push_back({id, {L"D"}});
  for (const auto& [id, vars] : all) {
    SCOPED_TRACE(id);
    const std::wstring text = name(id);
    // Fatal, since substr(1) throws on an empty text. The bar is cut off because the fragment
    // library lists its names without it.
    ASSERT_TRUE(text.starts_with(L"|"));
    auto fragment = library.Find(text.substr(1));
    ASSERT_TRUE(fragment);
    // Here the order counts as well, unlike in the conversion test, which compares maps.
    EXPECT_EQ(fragment->variables, vars);
    EXPECT_FALSE(host::DrawFragment(*fragment, fragment->defaults).empty());
  }
  // With 13 shape ids and 29 sign ids the file must hold 42 fragments; one more would be a
  // fragment that no id of the table names.
  EXPECT_EQ(library.fragments.size(), all.size());
}

TEST_F(OldShapesTest, FailuresKeepTheOldShape) {
  struct Failure {
    const char* what;
    const char* fault;
    Bytes record;
    std::vector<std::array<double, 3>> circles;
    // Whether the change bracket was opened (and closed).
    bool bracket;
  };
  // The same fault strikes at two stages. Without a circle the box centre needs the active view
  // before the bracket is opened, so there are 0 changes; with a circle the place is already
  // known, and the view is first missed when inserting, inside the bracket, which gives 2.
  const std::vector<Failure> failures = {
      // The insertion was made but could be neither placed nor given the record's values.
      {"no drawing groups", "GetDrawingGroups", SignRecord(3, 12.5f, 1), {{4, 2, 6}}, true},
      {"no temporary group", "NewGroup", SignRecord(3, 12.5f, 1), {{4, 2, 6}}, true},
      // The box centre cannot be put into view coordinates.
      {"no active view for the box", "GetActiveView", SignRecord(4, 10, 3), {}, false},
      // Placed at its circle, but no view to insert into.
      {"no active view to insert into", "GetActiveView", SignRecord(3, 12.5f, 1), {{4, 2, 6}},
       true},
  };
  for (const Failure& f : failures) {
    SCOPED_TRACE(f.what);
    Shape s{f.what, 19, f.record, f.circles};
    const int macro = AddOldShape(s);
    // Set after the old shape is built, so that the calls which build it cannot use up the fault.
    ASSERT_TRUE(Drv().FailNext(f.fault));
    Convert(19, macro);
    const std::vector<host::JournalEntry> journal = Drv().TakeJournal();
    ExpectKept(macro, journal);
    // A failure inside the bracket must still close it: a count of 1 would mean that it was left
    // open.
    EXPECT_EQ(Changes(journal), f.bracket ? 2 : 0);
    ASSERT_TRUE(Drv().DeleteObject(macro));
  }
}

TEST_F(OldShapesTest, OnlyThisLibrarysOldShapesOfTheEditedObjectConvert) {
  // Another library's macro object of the same number, an empty record, and no edited object.
  const int foreign = Drv().AddMacro(19, L"{another library}", SignRecord(3, 12.5f, 1));
  // The number and the record are valid for the command, so the foreign identity is the sole
  // reason to refuse.
  Convert(19, foreign);
  ExpectKept(foreign, Drv().TakeJournal());
  const int empty = Drv().AddMacro(12, Drv().Options().identity, {});
  Convert(12, empty);
  ExpectKept(empty, Drv().TakeJournal());
  // A record of a kind the conversion does not know, run as a shape command.
  const int hole = Drv().AddMacro(49, Drv().Options().identity, SignRecord(3, 12.5f, 1));
  // The command alone does not decide: the object's stored number is 49, and although its bytes
  // would make a valid sign, nothing may be inserted.
  Convert(19, hole);
  ExpectKept(hole, Drv().TakeJournal());
  Drv().TakeJournal();
  // Run directly and not through Convert, which would first put an object into editing.
  Drv().RunCommand(19);
  EXPECT_TRUE(Insertions().empty());
  EXPECT_EQ(Changes(Drv().TakeJournal()), 0);
}

TEST_F(OldShapesTest, TheBoxCentreIsTakenIntoTheActiveView) {
  // A view placed at (10, 10) at scale 2: the macro object at (5, 5) of the view with its
  // segment to (25, 15) has the box centre (15, 10) in the view.
  ASSERT_GE(Drv().AddView(10, 10, 2), 0);
  Shape s{"cone", 12, ConeRecord(1, 30, 20, 45), {}, 5, 5};
  const int macro = AddOldShape(s);
  Convert(12, macro);
  const std::vector<host::InsertionObject*> insertions = Insertions();
  ASSERT_EQ(insertions.size(), 1u);
  EXPECT_NEAR(insertions[0]->shown.x, 15, 1e-9);
  EXPECT_NEAR(insertions[0]->shown.y, 10, 1e-9);
  // Coordinates alone would not tell which view the insertion belongs to.
  EXPECT_EQ(insertions[0]->place.view, Drv().Doc2D()->DrawingModel().CurrentView().number);
}

// The example converts each of its five old shapes into its fragment.
TEST(ZvhostOldShapes, TheExampleConvertsEveryShape) {
  // The script writes its picture to out/ relative to the working folder, so the folder has to
  // exist before the run.
  std::filesystem::create_directories("out");
  std::ifstream script(std::string(ZV_SOURCE_DIR) + "/examples/old-shapes.zv");
  const ZvhostResult r = RunZvhost({std::istreambuf_iterator<char>(script), {}});
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<std::string> names;
  for (const std::string& line : r.lines) {
    // An old macro object left in the dump means that one of the shapes was not converted.
    EXPECT_EQ(line.find(R"("type":"macro")"), std::string::npos) << line;
    // The searched text is 9 characters long with its bar, so at + 9 is the first letter of the
    // fragment name, which runs to the next quote.
    if (const size_t at = line.find(R"("name":"|)"); at != std::string::npos)
      names.push_back(line.substr(at + 9, line.find('"', at + 9) - at - 9));
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Geometric shapes/Cone by D and H",
                                             "Geometric shapes/Truncated cone by D1, D2 and H",
                                             "Geometric shapes/Torus, hatched",
                                             "Conventional signs/Sign 1.4",
                                             "Optical signs/Optical sign 5"}));
  EXPECT_TRUE(std::filesystem::exists("out/old-shapes.svg"));
}

TEST(ZvhostOldShapes, TheInsertionShowsInTheDumpAndThePicture) {
  // An optic sign of type 1 and diameter 6 at (30, 40), without a circle: placed at its box.
  const std::string svg = (std::filesystem::temp_directory_path() /
                           ("zvhost-old-shape-" + std::to_string(::getpid()) + ".svg"))
                              .string();
  // The record is SignRecord(0, 6, 1) spelled out: seven zero bytes, the float 6 at offset 7 and
  // the type 1 at 11. The macro object is empty, so its box shrinks to its own origin and the
  // insertion lands at (30, 40).
  const ZvhostResult r = RunZvhost("drawing\nadd macro 29 record 00000000000000" "0000c040" "01 at 30 40\n"
                                   "edit 1\nrun 29\ndump\nselected\nsvg \"" + svg + "\"\n");
  ASSERT_EQ(r.status, 0) << r.err;
  std::string insertion;
  for (const std::string& line : r.lines)
    if (line.find(R"("type":"insertion")") != std::string::npos) insertion = line;
  // The old macro object had id 1, the one the script edits; the insertion is a new object and
  // takes id 2.
  EXPECT_NE(insertion.find(R"({"id":2,"type":"insertion","view":0,"layer":0,"style":1,"x":30,"y":40,"angle":0,"definition":1,"insertionType":0,"name":"|Optical signs/Optical sign 1","source":")"),
            std::string::npos)
      << insertion;
  EXPECT_NE(insertion.find(R"(Shapes_and_signs.hqv|Optical signs/Optical sign 1","variables":{"D":6},"box":[)"),
            std::string::npos)
      << insertion;
  // This is the last line although svg runs after selected, because svg writes to its file and
  // prints nothing.
  EXPECT_EQ(r.lines.back(), R"({"selected":[2]})");
  for (const std::string& line : r.lines) EXPECT_EQ(line.find(R"("type":"macro")"), std::string::npos);
  std::ifstream in(svg);
  const std::string picture((std::istreambuf_iterator<char>(in)), {});
  // Both line classes must appear: the sign's outline and its axes are drawn in different styles.
  EXPECT_NE(picture.find(R"(class="insertion normal")"), std::string::npos);
  EXPECT_NE(picture.find(R"(class="insertion axial")"), std::string::npos);
  std::filesystem::remove(svg);
}

}  // namespace

namespace {

// The library loaded from an applications folder of its own, whose fragment library the test
// writes (or leaves out).
class OldShapesLibraryTest : public OldShapesTest {
 protected:
  // Besides returning the options this creates the folder and sets m_apps, which the tests and
  // TearDown rely on.
  host::DriverOptions Options() override {
    namespace fs = std::filesystem;
    // A writable array and not a pointer to a literal, because mkdtemp replaces the X characters
    // in place.
    char dir[] = "/tmp/zellib-old-shapes-XXXXXX";
    if (!::mkdtemp(dir)) return {};
    m_apps = dir;
    const host::DriverOptions defaults;
    // The extra level is needed: the fragment library is sought two steps up from the library
    // file, which from here is m_apps, where WriteLibrary puts it.
    fs::create_directories(m_apps / "zellib");
    fs::copy_file(defaults.library, m_apps / "zellib" / "libzellib.qmx");
    host::DriverOptions options;
    options.library = m_apps / "zellib" / "libzellib.qmx";
    // The resource file is not copied, so it is named explicitly at its usual place.
    options.resourceFile = defaults.library.parent_path() / "zellib.txt";
    return options;
  }
  void TearDown() override {
    // The base class finishes with the host first; the folder holding the library it loaded is
    // removed after that.
    OldShapesTest::TearDown();
    std::error_code ec;
    // The overload with an error code does not throw, so a leftover folder cannot fail the test.
    std::filesystem::remove_all(m_apps, ec);
  }
  void WriteLibrary(const std::string& text) {
    // The temporary stream is closed at the end of the statement, so the file is complete before a
    // conversion reads it.
    std::ofstream(m_apps / "Shapes_and_signs.hqv") << text;
  }
  std::filesystem::path m_apps;
};

// Counts the lookups of a fragment that ended as asked. The name is checked for all lookups,
// whatever their result, so one for a different fragment fails the test even if it is not counted.
// The sum of both calls is the number of lookups.
int Checks(const std::vector<host::JournalEntry>& journal, bool found) {
  int n = 0;
  for (const auto& e : journal)
    if (e.Kind() == "fragmentcheck") {
      EXPECT_NE(e.Text("fragment").find("|Conventional signs/Sign 1.4"), std::string::npos);
      n += e.Text("found") == (found ? "true" : "false");
    }
  return n;
}

TEST_F(OldShapesLibraryTest, WithoutTheFragmentLibraryNothingIsInserted) {
  const Shape s{"sign", 19, SignRecord(3, 12.5f, 1), {{4, 2, 6}}};
  const int macro = AddOldShape(s);
  Convert(19, macro);
  const std::vector<host::JournalEntry> journal = Drv().TakeJournal();
  ExpectKept(macro, journal);
  // The missing file is noticed inside the bracket, which is still closed; the next check shows
  // that no fragment was even looked up.
  EXPECT_EQ(Changes(journal), 2);
  EXPECT_EQ(Checks(journal, true) + Checks(journal, false), 0);
}

// A fragment library in the process's working folder is none of the library's: with none beside
// the library nothing is inserted, wherever the host runs.
TEST_F(OldShapesLibraryTest, AFragmentLibraryInTheWorkingFolderIsNotTaken) {
  const std::filesystem::path elsewhere = m_apps / "elsewhere";
  std::filesystem::create_directories(elsewhere);
  // The decoy holds exactly the fragment and the variable this sign needs, so taking it would
  // produce an insertion and fail the test.
  std::ofstream(elsewhere / "Shapes_and_signs.hqv")
      << "zvfragments 1\nfragment Conventional signs/Sign 1.4\nvariable D 1\ncircle 0 0 D/2\nend\n";
  // The working folder belongs to the whole process. Restoring it in the destructor also covers an
  // early exit from the scope, which would otherwise leave later tests with a folder that TearDown
  // has removed.
  struct WorkingFolder {
    explicit WorkingFolder(const std::filesystem::path& to)
        : before(std::filesystem::current_path()) {
      std::filesystem::current_path(to);
    }
    ~WorkingFolder() { std::filesystem::current_path(before); }
    std::filesystem::path before;
  };
  const Shape s{"sign", 19, SignRecord(3, 12.5f, 1), {{4, 2, 6}}};
  const int macro = AddOldShape(s);
  // Declared outside the block so that the checks can run after the old working folder is back.
  std::vector<host::JournalEntry> journal;
  {
    const WorkingFolder in(elsewhere);
    Convert(19, macro);
    journal = Drv().TakeJournal();
  }
  ExpectKept(macro, journal);
  EXPECT_EQ(Checks(journal, true) + Checks(journal, false), 0);
}

TEST_F(OldShapesLibraryTest, ALibraryWithoutTheFragmentInsertsNothing) {
  WriteLibrary("zvfragments 1\nfragment Conventional signs/Sign 1.1\nvariable D 1\nend\n");
  const Shape s{"sign", 19, SignRecord(3, 12.5f, 1), {{4, 2, 6}}};
  const int macro = AddOldShape(s);
  Convert(19, macro);
  const std::vector<host::JournalEntry> journal = Drv().TakeJournal();
  ExpectKept(macro, journal);
  EXPECT_EQ(Changes(journal), 2);
  // In contrast to a missing file, the fragment is looked up here, once, and reported as not
  // found.
  EXPECT_EQ(Checks(journal, false), 1);
}

TEST_F(OldShapesLibraryTest, VariablesAreMatchedByTheirExactNames) {
  // The fragment has "d" and "DD" besides "D": only "D" takes the record's diameter.
  WriteLibrary(
      "zvfragments 1\nfragment Conventional signs/Sign 1.4\nvariable d 1\nvariable D 2\n"
      "variable DD 3\ncircle 0 0 D/2\nend\n");
  const Shape s{"sign", 19, SignRecord(3, 12.5f, 1), {{4, 2, 6}}};
  const int macro = AddOldShape(s);
  Convert(19, macro);
  EXPECT_EQ(Checks(Drv().TakeJournal(), true), 1);
  const std::vector<host::InsertionObject*> insertions = Insertions();
  ASSERT_EQ(insertions.size(), 1u);
  // The values are in the file's order d, D, DD. The 1 and the 3 are the defaults: ignoring case
  // would have changed the first, matching by a common beginning the last.
  EXPECT_EQ(insertions[0]->shown.values, (std::vector<double>{1, 12.5, 3}));
  EXPECT_EQ(insertions[0]->definition->source,
            (m_apps / "Shapes_and_signs.hqv").wstring() + L"|Conventional signs/Sign 1.4");
}

}  // namespace
