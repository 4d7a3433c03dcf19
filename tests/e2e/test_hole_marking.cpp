// The thread marking of a stored hole as a document property, with its definition copied from
// the host's property library file; the library file's format; the name a stored hole gets by
// the document's library-object setting, and the two library flags of its macro object.
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "hole_fixture.h"
#include "zvhost_run.h"
#include "host/properties.h"
#include "zellib_res.h"

namespace fs = std::filesystem;

namespace {

using host::PropertyDefinition;
using zvapi::PropertyValue;

// The number identifies the property in a library file, in the drawing and as the key of a hole's
// values. It is 0x3970D2B5C4, so a library file holds it low byte first as c4 b5 d2 70 39 00 00
// 00, while the JSON of the values shows it in decimal.
constexpr uint64_t kMarking = 246705993156ULL;

// Takes ints, so values above 0x7f such as 0xc4 need no cast. Zero bytes are kept too, which a
// string built from a plain literal would lose by ending at the first one.
std::string Bytes(std::initializer_list<int> bytes) {
  std::string out;
  for (int b : bytes) out += char(b);
  return out;
}

// The library the host ships: one text property, the thread marking.
const std::string kShipped =
    Bytes({'Z', 'V', 'P', 'L', 1, 0, 1, 0, 0xc4, 0xb5, 0xd2, 0x70, 0x39, 0, 0, 0, 4, 0, 14}) +
    "Thread marking";

// Comparing with fixed bytes pins the format itself; writing and reading back alone would still
// pass if both sides changed together.
TEST(PropertyLibraryFile, TheShippedLibraryAndAReadOnlyEntryByteForByte) {
  std::string bytes;
  ASSERT_TRUE(host::WritePropertyLibrary(host::ShippedProperties(), bytes));
  EXPECT_EQ(bytes, kShipped);

  const std::vector<PropertyDefinition> two{
      {kMarking, L"Thread marking", PropertyValue::ptString, false},
      {0x0102030405060708ULL, L"R\u00e9sum\u00e9", PropertyValue::ptDouble, true}};
  // The header is the magic, a version byte, a reserved byte and a two-byte count, here 2. Each
  // entry is an eight-byte number, type, flags, name length and name. In the second, type 2 is
  // ptDouble, flag 1 is read-only, and the length 8 counts UTF-8 bytes, not the six characters,
  // because each accented letter takes two.
  const std::string golden =
      Bytes({'Z', 'V', 'P', 'L', 1, 0, 2, 0, 0xc4, 0xb5, 0xd2, 0x70, 0x39, 0, 0, 0, 4, 0, 14}) +
      "Thread marking" + Bytes({8, 7, 6, 5, 4, 3, 2, 1, 2, 1, 8}) + "R\xc3\xa9sum\xc3\xa9";
  ASSERT_TRUE(host::WritePropertyLibrary(two, bytes));
  EXPECT_EQ(bytes, golden);
  std::vector<PropertyDefinition> read;
  std::string error;
  ASSERT_TRUE(host::ParsePropertyLibrary(golden, read, error)) << error;
  EXPECT_EQ(read, two);
  // A count of 0 is a valid file. The vector still holds the two entries read above, so this also
  // shows that parsing replaces the contents instead of adding to them.
  ASSERT_TRUE(host::ParsePropertyLibrary(Bytes({'Z', 'V', 'P', 'L', 1, 0, 0, 0}), read, error));
  EXPECT_TRUE(read.empty());
}

TEST(PropertyLibraryFile, AnythingButAWholeFileWithinItsLimitsIsRefused) {
  const std::string head = Bytes({'Z', 'V', 'P', 'L', 1, 0, 1, 0});
  // One entry: number 1, text, no flags, then the name's length and bytes.
  auto entry = [](const std::string& name, int type = 4, int flags = 0, int id = 1) {
    // The fixed part of an entry is 11 bytes, so entry("ab") has 13, and its first 12 stop one
    // byte short of the name's end. The name's length has a single byte, so names passed here must
    // stay below 256 bytes.
    return Bytes({id, 0, 0, 0, 0, 0, 0, 0, type, flags, int(name.size())}) + name;
  };
  struct Case {
    const char* name;
    std::string bytes;
    std::string error;
  };
  // Each case breaks one rule, and the exact error shows which check caught it. Count bytes 1, 1
  // read low byte first as 257, which is over the limit. The oversized input is all 'Z' and has no
  // valid magic either, yet the size is reported, so the size has to be checked first. Errors
  // within an entry count properties from 1.
  const std::vector<Case> cases{
      {"empty", "", "not a property library"},
      {"another magic", Bytes({'Z', 'V', 'P', 'M', 1, 0, 0, 0}), "not a property library"},
      {"short header", "ZVPL", "not a property library"},
      {"a later version", Bytes({'Z', 'V', 'P', 'L', 2, 0, 0, 0}), "version 2 not known"},
      {"reserved byte", Bytes({'Z', 'V', 'P', 'L', 1, 1, 0, 0}), "reserved byte not 0"},
      {"too many", Bytes({'Z', 'V', 'P', 'L', 1, 0, 1, 1}), "too many properties"},
      {"no entry", head, "property 1: cut short"},
      {"entry cut short", head + entry("ab").substr(0, 12), "property 1: cut short"},
      {"number 0", head + entry("a", 4, 0, 0), "property 1: number 0"},
      {"type 0", head + entry("a", 0), "property 1: value type 0 not known"},
      {"type 5", head + entry("a", 5), "property 1: value type 5 not known"},
      {"unknown flag", head + entry("a", 4, 2), "property 1: unknown flags"},
      {"empty name", head + entry(""), "property 1: bad name"},
      {"not UTF-8", head + entry("a\xc3("), "property 1: bad name"},
      {"overlong", head + entry("\xc0\xaf"), "property 1: bad name"},
      {"surrogate", head + entry("\xed\xa0\x80"), "property 1: bad name"},
      {"control character", head + entry("a\tb"), "property 1: bad name"},
      {"number repeated", Bytes({'Z', 'V', 'P', 'L', 1, 0, 2, 0}) + entry("a") + entry("b"),
       "property 2: number repeated"},
      {"trailing byte", head + entry("a") + "x", "bytes after the last property"},
      {"too large", std::string(host::kPropertyLibraryMaxBytes + 1, 'Z'), "file too large"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts with an entry in it, so the check for emptiness below proves that a refused file
    // clears the output and leaves nothing from before.
    std::vector<PropertyDefinition> read{{5, L"left over"}};
    std::string error;
    EXPECT_FALSE(host::ParsePropertyLibrary(c.bytes, read, error));
    EXPECT_EQ(error, c.error);
    EXPECT_TRUE(read.empty());
  }
  // The largest file there may be reads whole.
  std::vector<PropertyDefinition> most;
  // Numbers start at 1 because 0 is refused, and they differ because repeats are too. The letter n
  // takes one byte in UTF-8, so the limit in bytes is also the number of characters here.
  for (size_t i = 0; i < host::kPropertyLibraryMaxProperties; ++i)
    most.push_back({i + 1, std::wstring(host::kPropertyNameMaxBytes, L'n')});
  std::string bytes;
  ASSERT_TRUE(host::WritePropertyLibrary(most, bytes));
  // Ties the three limits together: the byte limit must equal the 8-byte header plus, for each
  // property allowed, 11 fixed bytes and a name of full length. Changing one limit alone fails
  // here.
  EXPECT_EQ(bytes.size(), host::kPropertyLibraryMaxBytes);
  std::vector<PropertyDefinition> read;
  std::string error;
  EXPECT_TRUE(host::ParsePropertyLibrary(bytes, read, error)) << error;
  EXPECT_EQ(read, most);
  // What the file could not hold is never written.
  for (const auto& bad : std::vector<std::vector<PropertyDefinition>>{
           {{0, L"a"}},
           {{1, L""}},
           {{1, std::wstring(host::kPropertyNameMaxBytes + 1, L'n')}},
           {{1, L"a"}, {1, L"b"}},
           std::vector<PropertyDefinition>(host::kPropertyLibraryMaxProperties + 1)}) {
    // A refused write must leave the caller's string as it was, unlike a refused parse, which
    // empties its output.
    std::string out = "kept";
    EXPECT_FALSE(host::WritePropertyLibrary(bad, out));
    EXPECT_EQ(out, "kept");
  }
}

class HoleMarkingTest : public HoleSessionTest {
 protected:
  fs::path LibraryFile() {
    return fs::path(Host().Settings().GetSystemPath(zvapi::zvSystemFiles)) / "properties.wqm";
  }
  void WriteLibrary(const std::string& bytes) {
    // Binary mode keeps bytes from being translated as line ends. The stream is a temporary, so
    // the file is closed by the end of the statement and complete before a command reads it.
    std::ofstream(LibraryFile(), std::ios::binary) << bytes;
  }
  host::PropertyDefinitions& Properties() { return *Model().properties; }
  // Gives an empty string for a hole with no value set, which differs from a value set to empty
  // text: that one still shows its key.
  std::string Values(const host::MacroObject* macro) { return Properties().ValuesJson(macro->id); }
  // Places a hole with the standard's thread of a diameter (its marking "M" and the diameter).
  HoleRecord PlaceThreaded(const wchar_t* diameter, double y) {
    // Needs a running hole command, since the values go to its process. Different y positions keep
    // the holes of one test apart.
    Drv().SetValue(IDS_THREAD_ON, L"1");
    Drv().SetValue(IDS_THREAD_DIAM, diameter);
    return PlaceByClicks(0, y);
  }
};

TEST_F(HoleMarkingTest, TheFirstHoleCopiesTheDefinitionReadOnlyAndEveryHoleSetsItsMarking) {
  ASSERT_TRUE(fs::exists(LibraryFile()));
  EXPECT_EQ(Properties().properties.size(), 0u);
  Drv().RunCommand(50);
  EXPECT_EQ(PlaceThreaded(L"10", 0).marking, L"M10");
  ASSERT_EQ(Properties().properties.size(), 1u);
  const host::PropertyObject& p = *Properties().properties[0];
  // The shipped entry has its read-only flag off, yet the drawing's copy has it on, so the flag is
  // set while copying and does not come from the file.
  EXPECT_EQ(p.definition,
            (PropertyDefinition{kMarking, L"Thread marking", PropertyValue::ptString, true}));
  EXPECT_EQ(p.applied, 1);
  EXPECT_EQ(Values(Stored()[0]), R"({"246705993156":"M10"})");

  // The second finds the definition in the drawing and only sets its own value; the first
  // keeps its own.
  EXPECT_EQ(PlaceThreaded(L"12", 40).marking, L"M12");
  ASSERT_EQ(Stored().size(), 2u);
  EXPECT_EQ(Properties().properties.size(), 1u);
  // Still 1 after the second hole: the definition is applied when it is copied into the drawing,
  // not once for each hole.
  EXPECT_EQ(p.applied, 1);
  EXPECT_EQ(Values(Stored()[0]), R"({"246705993156":"M10"})");
  EXPECT_EQ(Values(Stored()[1]), R"({"246705993156":"M12"})");
  // A hole without a thread has an empty marking, set all the same.
  Drv().SetValue(IDS_THREAD_ON, L"0");
  PlaceByClicks(0, 80);
  EXPECT_EQ(Values(Stored()[2]), R"({"246705993156":""})");
}

TEST_F(HoleMarkingTest, ADefinitionTheDrawingHadKeepsItsFlags) {
  // Same number as the library's entry but another name and no read-only flag. The match goes by
  // number, so this definition is used as it stands and is not applied again.
  const zvapi::IPropertyPtr own(
      new host::PropertyObject({kMarking, L"Our marking", PropertyValue::ptString, false}));
  ASSERT_TRUE(Properties().AddProperty(own));
  Drv().RunCommand(50);
  PlaceThreaded(L"10", 0);
  ASSERT_EQ(Properties().properties.size(), 1u);
  EXPECT_EQ(Properties().properties[0]->definition.name, L"Our marking");
  EXPECT_FALSE(Properties().properties[0]->definition.readOnly);
  EXPECT_EQ(Properties().properties[0]->applied, 0);
  EXPECT_EQ(Values(Stored()[0]), R"({"246705993156":"M10"})");
}

// Whatever keeps the property from the drawing, the hole is stored and named all the same.
TEST_F(HoleMarkingTest, WithoutTheDefinitionTheHoleIsStoredWithoutItsMarking) {
  struct Case {
    const char* name;
    std::function<void()> setUp;
    size_t definitions;   // left in the drawing
    const char* failure;  // the reason journalled for the library file
  };
  // The definition count tells how far each case got. With 1 the copy was made and only the value
  // is absent, as with the integer type or the refused value; with 0 nothing reached the drawing.
  // The damaged file keeps 20 bytes: 8 of header, 11 of the entry's fixed part and one letter of
  // the name.
  const std::vector<Case> cases{
      {"no library file", [this] { fs::remove(LibraryFile()); }, 0, "no file"},
      {"another property only",
       [this] {
         std::string bytes;
         ASSERT_TRUE(host::WritePropertyLibrary({{7, L"Mass", PropertyValue::ptDouble}}, bytes));
         WriteLibrary(bytes);
       },
       0, nullptr},
      {"a damaged file", [this] { WriteLibrary(kShipped.substr(0, 20)); }, 0,
       "property 1: cut short"},
      {"a text property of another type",
       [this] {
         std::string bytes;
         ASSERT_TRUE(host::WritePropertyLibrary(
             {{kMarking, L"Thread marking", PropertyValue::ptInt}}, bytes));
         WriteLibrary(bytes);
       },
       1, nullptr},
      {"no property manager", [this] { Drv().FailNext("GetPropertyMng"); }, 0, nullptr},
      {"the library not opened", [this] { Drv().FailNext("OpenPropertyLibrary"); }, 0, nullptr},
      {"the copy refused", [this] { Drv().FailNext("AddProperty"); }, 0, nullptr},
      {"the value refused", [this] { Drv().FailNext("SetPropertyValue"); }, 1, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Gives each case a fresh session, so no definition, changed library file or pending failure
    // carries over. The framework's own SetUp pairs with the first TearDown here, and its final
    // TearDown with the last SetUp.
    TearDown();
    SetUp();
    c.setUp();
    Drv().RunCommand(50);
    Drv().TakeJournal();
    PlaceThreaded(L"10", 0);
    ASSERT_EQ(Stored().size(), 1u);
    EXPECT_EQ(Stored()[0]->shown.name, Text(IDS_HOLE));
    EXPECT_EQ(RecordOf(Stored()[0]).marking, L"M10");
    EXPECT_EQ(Values(Stored()[0]), "");
    EXPECT_EQ(Properties().properties.size(), c.definitions);
    const auto failed = Take("property-library-failed");
    // A journal entry is expected only when the file is absent or unreadable as a library. A valid
    // file without a fitting property and a refused host call leave none.
    ASSERT_EQ(failed.size(), c.failure ? 1u : 0u);
    if (c.failure) {
      EXPECT_EQ(std::get<std::string>(*failed[0].Get("error")), c.failure);
    }
  }
}

TEST_F(HoleMarkingTest, TheLibraryObjectSettingKeepsTheObjectsName) {
  ASSERT_TRUE(Drv().SetLibraryObjectSetting(doc, true));
  Drv().RunCommand(49);
  PlaceByClicks();
  ASSERT_EQ(Stored().size(), 1u);
  EXPECT_EQ(Stored()[0]->shown.name, L"");
  // An edited hole keeps the name it has.
  HoleRecord r;
  const int id = Drv().AddMacro(49, Drv().Options().identity, r.Bytes(), 10, 20, 0);
  auto* named = dynamic_cast<host::MacroObject*>(Model().Find(id));
  named->SetName(L"Bore A");
  // The command goes on after storing a hole, so it is ended before another object is opened for
  // editing.
  Drv().PressButton(zvapi::pbEsc);
  ASSERT_TRUE(Drv().EditObject(id));
  Drv().RunCommand(49);
  Drv().SetValue(IDS_L1, L"45");
  // The hole starts at (10, 20) with angle 0 and is now 45 long, so this point, 20 along and 5
  // across, lies on the phantom. That matters because a click beside it would store nothing.
  Drv().Click(30, 25);
  EXPECT_EQ(RecordOf(named).l1, 45);
  EXPECT_EQ(named->shown.name, L"Bore A");

  // Off, the stored object is named by its kind, even one with a name of its own.
  ASSERT_TRUE(Drv().SetLibraryObjectSetting(doc, false));
  if (Drv().Process()) Drv().PressButton(zvapi::pbEsc);
  ASSERT_TRUE(Drv().EditObject(id));
  Drv().RunCommand(49);
  Drv().Click(30, 25);
  EXPECT_EQ(named->shown.name, Text(IDS_HOLE));
  EXPECT_FALSE(Drv().SetLibraryObjectSetting(doc + 100, true));
}

TEST_F(HoleMarkingTest, AStoredHoleHasBothLibraryFlagsOn) {
  Drv().RunCommand(49);
  PlaceByClicks();
  ASSERT_EQ(Stored().size(), 1u);
  const host::MacroObject* hole = Stored()[0];
  // The flags can be unset as well as true or false. Asserting that both hold a value ends the
  // test before the lines below would dereference an empty one.
  ASSERT_TRUE(hole->libraryFlags[0] && hole->libraryFlags[1]);
  EXPECT_TRUE(*hole->libraryFlags[0]);
  EXPECT_TRUE(*hole->libraryFlags[1]);
}

// The same through zvhost: the definitions of each drawing and what its macro lines show.
TEST(ZvhostHoles, MarkingSessionShowsThePropertyAndItsDefinition) {
  std::ifstream in(std::string(ZV_SOURCE_DIR) + "/tests/e2e/data/holes/marking.zv");
  const ZvhostResult r = RunZvhost({std::istreambuf_iterator<char>(in), {}});
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<std::string> shown;
  for (const std::string& line : r.lines) {
    if (line.rfind("{\"docproperty\"", 0) == 0) shown.push_back(line);
    if (line.find("\"type\":\"macro\"") == std::string::npos) continue;
    // Cuts one key with its value out of the line as text, without a JSON parser. The 3 added to
    // the key's length covers its two quotes and the colon. An array runs to its closing bracket,
    // so the comma in [true,true] does not end it; other values stop at the first comma or brace,
    // so a name holding either would be cut.
    auto field = [&](const std::string& key) {
      const size_t at = line.find("\"" + key + "\":");
      if (at == std::string::npos) return key + " none";
      const size_t value = at + key.size() + 3;
      const size_t end =
          line[value] == '[' ? line.find(']', value) + 1 : line.find_first_of(",}", value);
      return line.substr(at, end - at);
    };
    const size_t values = line.find("\"properties\":");
    // The properties are taken up to the end of the line, which is why the expected texts close
    // with two braces: one for the values and one for the whole line.
    shown.push_back(field("name") + " " + field("libraryFlags") + "," +
                    (values == std::string::npos ? "no properties" : line.substr(values)));
  }
  const std::vector<std::string> expected{
      R"({"docproperty":"246705993156","name":"Thread marking","type":"text","readonly":true,"applied":1})",
      R"("name":"Hole" "libraryFlags":[true,true],"properties":{"246705993156":"M10"}})",
      R"("name":"" "libraryFlags":[true,true],"properties":{"246705993156":"M12"}})",
      R"("name":"Hole" "libraryFlags":[true,true],no properties)",
  };
  EXPECT_EQ(shown, expected);
}

}  // namespace
