// Resource texts used as format patterns.
#include <gtest/gtest.h>

#include "Format.h"

namespace {

TEST(FormatPattern, FillsFieldsAndKeepsBadPatternsAsTheyAre) {
  struct Case {
    std::wstring pattern;
    std::wstring expected;
  };
  const Case cases[] = {
      {L"Moved {} objects", L"Moved 3 objects"},
      {L"{1} of {0}", L"2.5 of 3"},
      {L"{{braces}} {}", L"{braces} 3"},
      {L"none", L"none"},
      {L"", L""},
      // Fewer fields than values: the others do not appear.
      {L"{}", L"3"},
      // Patterns that do not fit the values come back unformatted, never as an exception.
      {L"{5}", L"{5}"},
      {L"lone { brace", L"lone { brace"},
      {L"{1:d}", L"{1:d}"},
      {L"{} {} {}", L"{} {} {}"},
      // A width or precision that would make gigabytes of text is damage, not a request.
      {L"{:2000000000}", L"{:2000000000}"},
      {L"{1:.2000000000f}", L"{1:.2000000000f}"},
      {L"{:>1048577}", L"{:>1048577}"},
      {L"{:0000000000000000000000000000009}", L"{:0000000000000000000000000000009}"},
      // Widths and precisions taken from a value are not asked for by any text.
      {L"{:{}}", L"{:{}}"},
      {L"{{:99999999}} {}", L"{:99999999} 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pattern.begin(), c.pattern.end()));
    EXPECT_EQ(zl::FormatPattern(c.pattern, 3, 2.5), c.expected);
  }
}

TEST(FormatPattern, WidthsUpToTheCapAreKept) {
  EXPECT_EQ(zl::FormatPattern(L"{:8}|", 3), L"       3|");
  EXPECT_EQ(zl::FormatPattern(L"{:1048576}", 3).size(), zl::kMaxFormattedSize);
}

TEST(FormatPattern, ValueKindsTheLibraryUses) {
  EXPECT_EQ(zl::FormatPattern(L"Point {}", L'%'), L"Point %");
  EXPECT_EQ(zl::FormatPattern(L"{:.2f} x {:.2f}", 210.0, 297.5), L"210.00 x 297.50");
  EXPECT_EQ(zl::FormatPattern(L"Error in {}", std::wstring(L"column A")), L"Error in column A");
  EXPECT_EQ(zl::FormatPattern(L"{} and {}", 1, 2), L"1 and 2");
}

}  // namespace
