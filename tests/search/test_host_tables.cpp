// The host's table templates and the tables, dimensions and text replacement the profile command
// uses, in-process.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "host/annotations.h"
#include "host/files.h"
#include "host/table_template.h"
#include "host/threads.h"

namespace {

// The shipped template is read from the source tree, so the test needs that tree at the path
// compiled in. Its sizes must agree with its counts: nine widths for nine columns and four heights
// for four rows.
TEST(HostTableTemplate, ReadsTheShippedTemplate) {
  host::TableTemplate t;
  std::string error;
  ASSERT_TRUE(host::ReadTableTemplate(
      std::filesystem::path(ZV_SOURCE_DIR "/resources/Zellib.tbl").wstring(), t, error))
      << error;
  EXPECT_EQ(t.rows, 4);
  EXPECT_EQ(t.columns, 9);
  EXPECT_EQ(t.widths.size(), 9u);
  EXPECT_EQ(t.heights.size(), 4u);
  // The text is compared only if the loop meets the cell at row 0, column 1; the flag makes a
  // template without that cell fail too.
  bool title = false;
  for (const auto& cell : t.cells) {
    EXPECT_NE(cell.row, 3) << "the value row is empty";
    if (cell.row == 0 && cell.column == 1) {
      EXPECT_EQ(cell.text,
                L"\u041C\u0430\u0441\u0441\u0430 1 \u043F\u043E\u0433.\u043C., \u043A\u0433");
      title = true;
    }
  }
  EXPECT_TRUE(title);
}

TEST(HostTableTemplate, Parses) {
  host::TableTemplate t;
  std::string error;
  // The comment and the blank line are skipped, and the carriage return at the end is accepted.
  // With no widths line each of the three columns is 20 wide, while the heights are those given.
  ASSERT_TRUE(host::ParseTableTemplate(
      "# a comment\n\nzvtable 1\nsize 2 3\nheights 5 6\ncell 1 2 \"a \\\"b\\\" \\\\ c\"\r\n", t,
      error))
      << error;
  EXPECT_EQ(t.rows, 2);
  EXPECT_EQ(t.columns, 3);
  EXPECT_EQ(t.widths, (std::vector<double>{20, 20, 20}));
  EXPECT_EQ(t.heights, (std::vector<double>{5, 6}));
  ASSERT_EQ(t.cells.size(), 1u);
  EXPECT_EQ(t.cells[0].text, L"a \"b\" \\ c");
}

TEST(HostTableTemplate, RefusesMalformedFiles) {
  // Among the refused are a missing or repeated header part, cells outside the size, unknown words
  // and escapes, and sizes too large, such as 101 by 100. "1e3" and "1x" are refused although a
  // lenient number parser would take them, at least in part.
  const char* bad[] = {
      "",
      "size 1 1\n",
      "zvtable 2\nsize 1 1\n",
      "zvtable 1\n",
      "zvtable 1\ncell 0 0 \"x\"\n",
      "zvtable 1\nsize 0 1\n",
      "zvtable 1\nsize 1 1001\n",
      "zvtable 1\nsize 1000 1000\n",
      "zvtable 1\nsize 101 100\n",
      "zvtable 1\nsize 1 1\nsize 1 1\n",
      "zvtable 1\nsize 2 2\ncell 2 0 \"x\"\n",
      "zvtable 1\nsize 2 2\ncell 0 -1 \"x\"\n",
      "zvtable 1\nsize 2 2\ncell 0 0 x y\n",
      "zvtable 1\nsize 2 2\ncell 0 0 \"open\n",
      "zvtable 1\nsize 2 2\ncell 0 0 \"bad \\n escape\"\n",
      "zvtable 1\nsize 2 2\nwidths 1\n",
      "zvtable 1\nsize 2 2\nwidths 1 0\n",
      "zvtable 1\nsize 2 2\nwidths 1 -1\n",
      "zvtable 1\nsize 2 2\nwidths 1 1e3\n",
      "zvtable 1\nsize 2 2\nwidths 1 1\nwidths 1 1\n",
      "zvtable 1\nsize 2 2\nrow 0\n",
      "zvtable 1\nsize 1x 2\n",
  };
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    host::TableTemplate t;
    std::string error;
    EXPECT_FALSE(host::ParseTableTemplate(text, t, error));
    EXPECT_FALSE(error.empty());
    // Holds even where a valid size line came before the fault, so a caller is not left with half
    // a table.
    EXPECT_EQ(t.rows, 0);
  }
  host::TableTemplate t;
  std::string error;
  EXPECT_FALSE(host::ReadTableTemplate(L"/nonexistent/Zellib.tbl", t, error));
  EXPECT_EQ(error, "no such file");
}

TEST(HostTableTemplate, CellCornersFollowTheSizes) {
  host::TableModel table;
  // The counts are set first: two rows and three columns, to match the three widths and two
  // heights that follow.
  table.Resize(2, 3, false);
  table.SetSizes({10, 20, 30}, {5, 7});
  // A corner is the sum of the sizes before it: x is 10 + 20 = 30, and y is minus the one height
  // above, -5, as rows run downwards.
  EXPECT_EQ(table.CellCorner(1, 2).x, 30);
  EXPECT_EQ(table.CellCorner(1, 2).y, -5);
  EXPECT_EQ(table.Width(), 60);
  EXPECT_EQ(table.Height(), 12);
}

TEST(HostTexts, ReplaceOnwardTakesTheFirstOccurrenceAtOrAfter) {
  const std::wstring title =
      L"\u041C\u0430\u0441\u0441\u0430 1 \u043F\u043E\u0433.\u043C., \u043A\u0433";
  const std::wstring part = L" 1 \u043F\u043E\u0433.\u043C.";
  // Only the occurrence at the place given, by default.
  auto text = host::MakeText(host::FromPlain(title));
  // The part begins at 5, after the first word, so a replacement at exactly 0 finds nothing and
  // leaves the text alone. With 1 as the last argument the search goes onward from 0 and reaches
  // it.
  EXPECT_FALSE(text->Replace(0, 0, part, L"", false, false, 0));
  EXPECT_EQ(text->GetStr(), title);
  EXPECT_TRUE(text->Replace(0, 0, part, L"", false, false, 1));
  EXPECT_EQ(text->GetStr(), L"\u041C\u0430\u0441\u0441\u0430, \u043A\u0433");
  EXPECT_FALSE(text->Replace(0, 0, part, L"", false, false, 1));
}

}  // namespace

namespace {

// A thread table in a file of its own, removed with the test.
struct ThreadFile {
  explicit ThreadFile(const std::string& rows) {
    // The stream is a temporary, closed at the end of the statement, so the rows are in the file
    // before anything reads it.
    std::ofstream(path) << "name = Test\ntaper = 0\ncoefficient = 1\n" << rows;
  }
  ~ThreadFile() { std::filesystem::remove(path); }
  // The process id keeps test processes running at the same time apart. Two of these alive in one
  // process would share the file.
  std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("zv-thread-" + std::to_string(::getpid()) + ".txt");
};

}  // namespace

TEST(HostThreadTable, DiametersInTheirFirstOrderEachOnce) {
  const ThreadFile file(
      "10 | 1.5 | M10\n8 | 1.25 | M8\n10 | 1.25 | M10x1.25\n8 | 1 | M8x1\n"
      "12 | 1.75 | M12\n");
  std::string error;
  const auto table = host::ReadThreadTable(host::NameOf(file.path), error);
  ASSERT_TRUE(table) << error;
  // 10 and 8 come twice in the rows but are listed once, in the order first met and not sorted.
  // The pitches of 10 keep the order of the rows as well.
  EXPECT_EQ(table->GetDiameters(), (std::vector<double>{10, 8, 12}));
  EXPECT_EQ(table->GetPitches(10), (std::vector<double>{1.5, 1.25}));
}

TEST(HostThreadTable, OnlyARegularFileIsRead) {
  // A FIFO put in the settings' list is refused at once instead of waited on for ever.
  const std::filesystem::path fifo =
      std::filesystem::temp_directory_path() / ("zv-fifo-" + std::to_string(::getpid()));
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::string error;
  EXPECT_FALSE(host::ReadThreadTable(host::NameOf(fifo), error));
  EXPECT_EQ(error, "cannot open the file");
  std::filesystem::remove(fifo);
  // A directory is refused with the same message as the FIFO.
  EXPECT_FALSE(host::ReadThreadTable(host::NameOf(std::filesystem::temp_directory_path()), error));
  EXPECT_EQ(error, "cannot open the file");
}

TEST(HostFileNames, WideNamesCrossAsUtf8InTheCLocale) {
  // The process runs in the "C" locale: a name outside ASCII still crosses both ways.
  const std::wstring name = L"/tmp/\u041F\u0430\u043F\u043A\u0430/\u0444\u0430\u0439\u043B.txt";
  // Each Cyrillic letter becomes two UTF-8 bytes in the path, and NameOf has to give back the very
  // name it came from.
  const std::filesystem::path path = host::PathOf(name);
  EXPECT_EQ(path.string(),
            "/tmp/\xD0\x9F\xD0\xB0\xD0\xBF\xD0\xBA\xD0\xB0/\xD1\x84\xD0\xB0\xD0\xB9\xD0\xBB.txt");
  EXPECT_EQ(host::NameOf(path), name);
}
