// The host's table templates and the tables, dimensions and text replacement the profile command
// uses, in-process.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "host/annotations.h"
#include "host/table_template.h"

namespace {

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
  const char* bad[] = {
      "",
      "size 1 1\n",
      "zvtable 2\nsize 1 1\n",
      "zvtable 1\n",
      "zvtable 1\ncell 0 0 \"x\"\n",
      "zvtable 1\nsize 0 1\n",
      "zvtable 1\nsize 1 1001\n",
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
    EXPECT_EQ(t.rows, 0);
  }
  host::TableTemplate t;
  std::string error;
  EXPECT_FALSE(host::ReadTableTemplate(L"/nonexistent/Zellib.tbl", t, error));
  EXPECT_EQ(error, "no such file");
}

TEST(HostTableTemplate, CellCornersFollowTheSizes) {
  host::TableModel table;
  table.Resize(2, 3, false);
  table.SetSizes({10, 20, 30}, {5, 7});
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
  EXPECT_FALSE(text->Replace(0, 0, part, L"", false, false, 0));
  EXPECT_EQ(text->GetStr(), title);
  EXPECT_TRUE(text->Replace(0, 0, part, L"", false, false, 1));
  EXPECT_EQ(text->GetStr(), L"\u041C\u0430\u0441\u0441\u0430, \u043A\u0433");
  EXPECT_FALSE(text->Replace(0, 0, part, L"", false, false, 1));
}

}  // namespace
