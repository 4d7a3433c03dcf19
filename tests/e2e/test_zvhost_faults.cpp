// What a hostile user types and what a host in the "C" locale hands over: no NaN or infinity
// gets into a panel or the drawing, and names outside ASCII work as any other.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "zvhost_run.h"

namespace {

// The value a control of the last panel printed shows, as printed.
std::string PanelValue(const std::vector<std::string>& lines, int id) {
  for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
    const size_t at = it->find("{\"id\":" + std::to_string(id) + ",");
    if (at == std::string::npos) continue;
    const std::string control = it->substr(at, it->find('}', at) - at);
    return JsonField(control, "value");
  }
  return "";
}

TEST(ZvhostNumbers, ANumericEditRefusesNanAndInfinity) {
  struct Case {
    const char* name;
    std::string start;
    int control;
    std::string kept;
  };
  const Case cases[] = {
      {"text on curve offset", "add segment 0 0 100 0\nselect 1\nrun 77\n", 11014, "\"0\""},
      {"approximation tolerance", "add ellipse 0 0 20 10\nrun 23\nclick 20 0\n", 5061, "\"0.1\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string script = "drawing\n" + c.start;
    for (const char* value : {"nan", "-nan", "inf", "-inf", "1e400", "NAN", "infinity"})
      script += "set " + std::to_string(c.control) + " " + value + "\n";
    const ZvhostResult r = RunZvhost(script + "panel\n");
    ASSERT_EQ(r.status, 0) << r.err;
    int refused = 0;
    for (const std::string& line : r.lines) refused += line == R"({"action":"set","done":false})";
    EXPECT_EQ(refused, 7);
    EXPECT_EQ(PanelValue(r.lines, c.control), c.kept);
  }
}

}  // namespace

namespace {

namespace fs = std::filesystem;

// A folder of the test's own, removed with it.
struct Folder {
  Folder() {
    char dir[] = "/tmp/zvhost-names-XXXXXX";
    path = ::mkdtemp(dir) ? fs::path(dir) : fs::path();
  }
  ~Folder() {
    std::error_code ec;
    if (!path.empty()) fs::remove_all(path, ec);
  }
  fs::path path;
};

// Cyrillic names, as UTF-8 bytes: "Папка", "Библиотека", "Точки.txt", "Второй.txt".
const std::string kFolderName = "\xD0\x9F\xD0\xB0\xD0\xBF\xD0\xBA\xD0\xB0";
const std::string kLibraryName =
    "\xD0\x91\xD0\xB8\xD0\xB1\xD0\xBB\xD0\xB8\xD0\xBE\xD1\x82\xD0\xB5\xD0\xBA\xD0\xB0";
const std::string kPointsName = "\xD0\xA2\xD0\xBE\xD1\x87\xD0\xBA\xD0\xB8.txt";
const std::string kSecondName = "\xD0\x92\xD1\x82\xD0\xBE\xD1\x80\xD0\xBE\xD0\xB9.txt";

// zvhost in the "C" locale, whatever the test's own environment says.
ZvhostResult RunInCLocale(const std::string& script, const std::string& args) {
  ::setenv("LC_ALL", "C", 1);
  return RunZvhost(script, args);
}

bool Printed(const ZvhostResult& r, const std::string& part) {
  for (const std::string& line : r.lines)
    if (line.find(part) != std::string::npos) return true;
  return false;
}

TEST(ZvhostFileNames, NamesOutsideAsciiInTheCLocale) {
  Folder tmp;
  ASSERT_FALSE(tmp.path.empty());
  const fs::path session = tmp.path / kFolderName;
  // The library installed in a folder of its own under the applications folder, its texts and
  // table template beside it.
  const fs::path apps = tmp.path / "Apps";
  const fs::path libraryFolder = apps / kLibraryName;
  fs::create_directories(libraryFolder);
  const fs::path built = fs::path(ZV_DEFAULT_LIBRARY).parent_path();
  for (const char* file : {"libzellib.qmx", "zellib.txt", "Zellib.tbl"})
    fs::copy_file(built / file, libraryFolder / file);
  const std::string args = "--folder \"" + session.string() + "\" --library \"" +
                           (libraryFolder / "libzellib.qmx").string() + "\"";

  // The settings of the dimension selection are saved in the configurations folder; points
  // are exported to two files one after the other (the first answer does not block the second).
  const ZvhostResult r = RunInCLocale(
      "drawing\nadd dimension 9 0 0 10 0\nrun 27\nlistcmd 11039 5532\nbutton 1\n"
      "model\nadd point3d 1 2 3 name \"P\"\n"
      "run 80\npick 1\nfile \"" +
          (tmp.path / kPointsName).string() +
          "\"\nbutton 1\n"
          "run 80\npick 1\nfile \"" +
          (tmp.path / kSecondName).string() +
          "\"\nbutton 1\n"
          "journal message\n",
      args);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_FALSE(Printed(r, "\"kind\":\"message\"")) << r.lines.back();
  EXPECT_TRUE(fs::exists(session / "Configurations" / "zellib.cfg"));
  for (const std::string& name : {kPointsName, kSecondName}) {
    std::ifstream in(tmp.path / name);
    std::string line;
    EXPECT_TRUE(std::getline(in, line)) << name;
    EXPECT_EQ(line, "1.000000 2.000000 3.000000") << name;
  }

  // A text on curve stores the library's path relative to the applications folder.
  const ZvhostResult placed = RunInCLocale(
      "drawing\nadd segment 0 0 100 0\nselect 1\nrun 77\nlistcmd 11000 11002\nmove 30 0\n"
      "click 30 0\nmove 70 0\nclick 70 0\nedittext \"AB CD\"\nfocus 5013 1\nbutton 1\nstop\n"
      "dump\njournal message\n",
      args);
  ASSERT_EQ(placed.status, 0) << placed.err;
  EXPECT_FALSE(Printed(placed, "\"kind\":\"message\"")) << placed.lines.back();
  EXPECT_TRUE(Printed(placed, "\"objectType\":77,"));
  EXPECT_TRUE(Printed(placed, "\"path\":\"" + kLibraryName + "/libzellib.qmx\""));
}

}  // namespace

namespace {

const std::string kPlaceText =
    "drawing\nadd segment 0 0 100 0\nselect 1\nrun 77\nlistcmd 11000 11002\nmove 30 0\n"
    "click 30 0\nmove 70 0\nclick 70 0\n";

// The texts of the drawing's text objects, in dump order.
std::vector<std::string> Texts(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (const std::string& line : lines)
    if (line.find("\"type\":\"text\"") != std::string::npos) out.push_back(JsonField(line, "text"));
  return out;
}

TEST(ZvhostTextOnCurve, ANulEndsTheTextPlacedStoredAndRedrawnAlike) {
  // The text typed holds a NUL: what is placed is what the record keeps and what a redraw shows.
  const std::string script = kPlaceText + "edittext \"AB" + std::string(1, '\0') +
                             "CD EF\"\nfocus 5013 1\nbutton 1\nstop\ndump\nrun 45\ndump\n";
  const ZvhostResult r = RunZvhost(script);
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> texts = Texts(r.lines);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0], "\"AB\"");
  EXPECT_EQ(texts[1], texts[0]);
}

TEST(ZvhostTextOnCurve, ARecordWithANonFiniteNumberIsRefused) {
  // The record of a placed text, its offset then made NaN or infinite.
  const ZvhostResult placed =
      RunZvhost(kPlaceText + "edittext \"AB CD\"\nfocus 5013 1\nbutton 1\nstop\ndump\n");
  ASSERT_EQ(placed.status, 0) << placed.err;
  std::string record;
  for (const std::string& line : placed.lines)
    if (line.find("\"objectType\":77") != std::string::npos) record = JsonField(line, "record");
  ASSERT_GT(record.size(), 84u);
  record = record.substr(1, record.size() - 2);
  // Version byte, t, t2, two flags, two shorts, two flags, the angle, then the offset.
  const size_t shift = 2 * 33;
  for (const char* bytes : {"000000000000f87f", "000000000000f07f"}) {
    SCOPED_TRACE(bytes);
    const std::string bad = record.substr(0, shift) + bytes + record.substr(shift + 16);
    const ZvhostResult r = RunZvhost("drawing\nadd segment 0 0 100 0\nadd macro 77 record " + bad +
                                     "\nproperties 2\nhotpoints 2\nrun 45\ndump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    for (const std::string& line : r.lines) {
      EXPECT_EQ(line.find("\"property\":1155,\"caption\":\"Offset\",\"value\":null"),
                std::string::npos)
          << line;
      EXPECT_EQ(line.find("nan"), std::string::npos) << line;
    }
  }
}

}  // namespace
