// The column calculator's data: the saved record's bytes and its reading, the comparison of
// style libraries, the carry-over of saved texts, the numerals a column may hold and the texts
// results are written as.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "Format.h"
#include "Macro.h"
#include "SpcColumnsHandling/SpcColumnsData.h"
#include "seams.h"
#include "zellib_res.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A record does not hold the name of the common set, so reading one takes it from this text table,
// which must be filled before each test that reads. Resetting on both sides keeps the text from
// reaching other tests and keeps their leftovers out of these.
class SpcDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    seams::Reset();
    seams::Get().texts[ID_ALL_SECTIONS] = L"All sections";
  }
  void TearDown() override { seams::Reset(); }
};

// The position matters only to the test of InsertByPosition. A record holds just an entry's column
// and value.
ValueFromCalcSpc Entry(const std::wstring& column, const std::wstring& value, int position = 0) {
  ValueFromCalcSpc v;
  v.nameColumn = column;
  v.nameValue = value;
  v.numInArray = position;
  return v;
}

// The bytes are copied out before buf goes out of scope. The style is signed here while
// ReadSpcRecord takes it unsigned, so a negative style has to be cast on the way back.
Bytes Record(const std::wstring& library, int32_t style, const AllVariables& vars) {
  CBuf buf;
  WriteSpcRecord(buf, library, style, vars);
  const auto* p = reinterpret_cast<const uint8_t*>(buf.GetValue());
  return Bytes(p, p + buf.GetSize());
}

// Library "L", style 1, one common entry ("5", "A"), one section "S" without entries.
const Bytes kGolden = {0x02, 0x01, 0x00, 0x00, 0x00, 0x4C, 0x00, 0x01, 0x00, 0x00, 0x00,
                       0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00,
                       0x00, 0x35, 0x00, 0x01, 0x00, 0x00, 0x00, 0x41, 0x00, 0x01, 0x00,
                       0x00, 0x00, 0x53, 0x00, 0x00, 0x00, 0x00, 0x00};

// These are the sets that kGolden spells out in 41 bytes: version at 0, library at 1, style at 7,
// common count at 11, section count at 15, the common entry from 19, the section's name from 31
// and its entry count at 37. A text is a 32-bit count of characters and then two bytes for each,
// so "5" is 01 00 00 00 35 00. The patched cases further down rely on these offsets.
AllVariables GoldenSets() {
  AllVariables vars;
  vars.commonVars.GetVarsArray().push_back(Entry(L"5", L"A"));
  vars.varsBySections.emplace_back(std::vector<ValueFromCalcSpc>{}, std::wstring(L"S"));
  return vars;
}

TEST_F(SpcDataTest, TheRecordHasItsStoredBytesAndReadsBack) {
  // Writing and reading are each held against fixed bytes, not against each other, so a change
  // made to both sides alike still shows.
  EXPECT_EQ(Record(L"L", 1, GoldenSets()), kGolden);
  const std::optional<AllVariables> read = ReadSpcRecord(kGolden.data(), kGolden.size(), L"L", 1);
  ASSERT_TRUE(read);
  ASSERT_EQ(read->commonVars.GetVarsCount(), 1u);
  EXPECT_EQ(read->commonVars.Var(0).nameColumn, L"5");
  EXPECT_EQ(read->commonVars.Var(0).nameValue, L"A");
  EXPECT_EQ(read->commonVars.SectionName(), L"All sections");
  ASSERT_EQ(read->varsBySections.size(), 1u);
  EXPECT_EQ(read->varsBySections[0].SectionName(), L"S");
  EXPECT_EQ(read->varsBySections[0].GetVarsCount(), 0u);
}

TEST_F(SpcDataTest, ARoundTripKeepsEveryTextInOrder) {
  AllVariables vars;
  vars.commonVars.GetVarsArray() = {Entry(L"Mass", L"M"), Entry(L"3", L"")};
  vars.varsBySections.emplace_back(
      std::vector<ValueFromCalcSpc>{Entry(L"Qty", L"Q"), Entry(L"Total", L"T=Q*M")},
      std::wstring(L"Детали"));
  vars.varsBySections.emplace_back(std::vector<ValueFromCalcSpc>{}, std::wstring(L"Other"));
  // The library is stored in mixed case and asked for in capitals. The style -7 is asked for as
  // 4294967289, which has the same 32 bits.
  const Bytes bytes = Record(L"Lib\\gost.lyt", -7, vars);
  const std::optional<AllVariables> read =
      ReadSpcRecord(bytes.data(), bytes.size(), L"LIB\\GOST.LYT", uint32_t(-7));
  ASSERT_TRUE(read);
  // Writing the read sets again and comparing bytes covers every stored text and its order at
  // once, including the empty value and the section without entries.
  EXPECT_EQ(Record(L"Lib\\gost.lyt", -7, *read), bytes);
}

// What the reader makes of damaged or foreign records: the sets stay as built unless the whole
// record holds.
TEST_F(SpcDataTest, OnlyAWholeRecordOfThisStyleIsUsed) {
  // Overwrites bytes in place, so the length stays 41 and the offsets behind the patch keep their
  // meaning. The patch must end within those 41 bytes.
  auto patched = [](size_t at, std::initializer_list<uint8_t> with) {
    Bytes b = kGolden;
    size_t i = at;
    for (uint8_t v : with) b[i++] = v;
    return b;
  };
  // This leaves one byte of the last four, the entry count of section "S", so everything before
  // that count is still whole.
  Bytes truncated(kGolden.begin(), kGolden.end() - 3);
  Bytes longer = kGolden;
  longer.push_back(0x99);
  struct Case {
    const char* name;
    Bytes bytes;
    std::wstring library;
    uint32_t style;
    bool used;
  };
  // A count that needs more bytes than are left rejects the record: 0x7FFFFFFF common entries,
  // 65536 sections, or a text of 64 characters (128 bytes) where 18 bytes remain. A section count
  // of -1 is taken as no sections instead, and what follows it is ignored like the extra byte of
  // the longer record.
  const Case cases[] = {
      {"the record", kGolden, L"L", 1, true},
      {"a case-only difference of the library", kGolden, L"l", 1, true},
      {"a longer library that begins with the stored one", kGolden, L"Lx", 1, false},
      {"an empty library", kGolden, L"", 1, false},
      {"another style number", kGolden, L"L", 2, false},
      {"version 1", patched(0, {0x01}), L"L", 1, false},
      {"a later version is read as this one", patched(0, {0x03}), L"L", 1, true},
      {"cut short", truncated, L"L", 1, false},
      {"nothing after the version", Bytes{0x02}, L"L", 1, false},
      {"no bytes", Bytes{}, L"L", 1, false},
      {"a common count beyond the bytes", patched(11, {0xFF, 0xFF, 0xFF, 0x7F}), L"L", 1, false},
      {"a section count beyond the bytes", patched(15, {0x00, 0x00, 0x01, 0x00}), L"L", 1, false},
      {"a string count beyond the bytes", patched(19, {0x40, 0x00, 0x00, 0x00}), L"L", 1, false},
      {"a negative section count reads no section", patched(15, {0xFF, 0xFF, 0xFF, 0xFF}), L"L", 1,
       true},
      {"bytes after the record are left alone", longer, L"L", 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // For the case without bytes data() may be null, so the reader has to go by the size before it
    // looks at the pointer.
    const std::optional<AllVariables> read =
        ReadSpcRecord(c.bytes.data(), c.bytes.size(), c.library, c.style);
    EXPECT_EQ(read.has_value(), c.used);
  }
}

// A text that merely begins with the other must differ in either order, so a comparison over the
// shorter length would fail here. The Cyrillic pair needs case folding beyond ASCII.
TEST_F(SpcDataTest, LibrariesMatchWholeAndCaseAside) {
  EXPECT_TRUE(IsEqualStrings(L"Graphics.LYT", L"graphics.lyt"));
  EXPECT_TRUE(IsEqualStrings(L"Спецификация", L"СПЕЦИФИКАЦИЯ"));
  EXPECT_TRUE(IsEqualStrings(L"", L""));
  EXPECT_FALSE(IsEqualStrings(L"", L"a"));
  EXPECT_FALSE(IsEqualStrings(L"abc", L"ab"));
  EXPECT_FALSE(IsEqualStrings(L"ab", L"abc"));
}

// Two independent rules are at work. Common texts are carried only when both common sets have
// equally many entries: 4 built against 3 saved leaves all four empty. Sections are paired by
// index, whatever their names, and only when both sides have equally many sections. Within a pair
// the texts go over up to the shorter set, so one saved "Q" against three built entries gives "Q",
// "", "".
TEST_F(SpcDataTest, SavedTextsFollowThePositionsWhereTheCountsAgree) {
  auto set = [](std::initializer_list<const wchar_t*> values, const wchar_t* name) {
    std::vector<ValueFromCalcSpc> vars;
    for (const wchar_t* v : values) vars.push_back(Entry(L"c", v));
    return CalcVariable(std::move(vars), name);
  };
  auto values = [](const CalcVariable& s) {
    std::vector<std::wstring> out;
    for (const auto& v : s.GetVarsArray()) out.push_back(v.nameValue);
    return out;
  };
  struct Case {
    const char* name;
    CalcVariable builtCommon, savedCommon;
    std::vector<CalcVariable> builtSections, savedSections;
    std::vector<std::wstring> common;
    std::vector<std::vector<std::wstring>> sections;
  };
  const Case cases[] = {
      {"all agree",
       set({L"", L""}, L"x"),
       set({L"A", L"B"}, L"x"),
       {set({L""}, L"S")},
       {set({L"Q"}, L"renamed")},
       {L"A", L"B"},
       {{L"Q"}}},
      {"common count differs, sections still carried",
       set({L"", L"", L"", L""}, L"x"),
       set({L"A", L"B", L"C"}, L"x"),
       {set({L""}, L"S")},
       {set({L"Q"}, L"S")},
       {L"", L"", L"", L""},
       {{L"Q"}}},
      {"section number differs",
       set({L""}, L"x"),
       set({L"A"}, L"x"),
       {set({L""}, L"S"), set({L""}, L"T")},
       {set({L"Q"}, L"S")},
       {L"A"},
       {{L""}, {L""}}},
      {"a saved section shorter than the built one",
       set({}, L"x"),
       set({}, L"x"),
       {set({L"", L"", L""}, L"S")},
       {set({L"Q"}, L"S")},
       {},
       {{L"Q", L"", L""}}},
      {"a saved section longer than the built one",
       set({}, L"x"),
       set({}, L"x"),
       {set({L""}, L"S")},
       {set({L"Q", L"R"}, L"S")},
       {},
       {{L"Q"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AllVariables built{c.builtCommon, c.builtSections};
    const AllVariables saved{c.savedCommon, c.savedSections};
    CarryOverTexts(built, saved);
    EXPECT_EQ(values(built.commonVars), c.common);
    // The loop indexes the built sections by the expected number, so a wrong number has to end the
    // test first.
    ASSERT_EQ(built.varsBySections.size(), c.sections.size());
    for (size_t i = 0; i < c.sections.size(); ++i)
      EXPECT_EQ(values(built.varsBySections[i]), c.sections[i]);
  }
}

// Traced: c goes in at 2, a at 0 lands before it, b at 5 goes last, and d at 2 finds its position
// taken and is dropped. That leaves a, c, b.
TEST_F(SpcDataTest, EntriesStayAscendingAndTheFirstAtAPositionKeepsIt) {
  std::vector<ValueFromCalcSpc> vars;
  for (const auto& [name, position] :
       std::vector<std::pair<const wchar_t*, int>>{{L"c", 2}, {L"a", 0}, {L"b", 5}, {L"d", 2}})
    InsertByPosition(vars, Entry(name, L"", position));
  std::vector<std::wstring> names;
  std::vector<int> positions;
  for (const auto& v : vars) {
    names.push_back(v.nameColumn);
    positions.push_back(v.numInArray);
  }
  EXPECT_EQ(names, (std::vector<std::wstring>{L"a", L"c", L"b"}));
  EXPECT_EQ(positions, (std::vector<int>{0, 2, 5}));
}

// Comma and point both serve as the decimal mark, and spaces around the numeral are ignored, so "
// 2,5 " is 2.5. The whole text has to be used up: "1,5,0", "5 5" and "1e" give nothing. Forms that
// strtod would take, such as "inf", "nan" and "0x1F", are refused, as are "1e999", which overflows
// a double, and digits outside ASCII.
TEST(SpcNumerals, OnlyPlainDecimalNumeralsAreNumbers) {
  struct Case {
    const wchar_t* text;
    std::optional<double> value;
  };
  const Case cases[] = {
      {L"10", 10},    {L" 2,5 ", 2.5},    {L"-2.7", -2.7}, {L"+.5", 0.5},  {L"3.", 3},
      {L"1e3", 1000}, {L"1,5E-2", 0.015}, {L"0", 0},       {L"", {}},      {L"  ", {}},
      {L"INFO", {}},  {L"inf", {}},       {L"nanA", {}},   {L"nan", {}},   {L"0x1F", {}},
      {L"2*X", {}},   {L"Q=7", {}},       {L"1,5,0", {}},  {L"1e", {}},    {L"e5", {}},
      {L".", {}},     {L"-", {}},         {L"5 5", {}},    {L"1e999", {}}, {L"١٢", {}},
  };
  for (const Case& c : cases) {
    // Each wide character is cut down to a char, which is enough for a label: the digits U+0661
    // and U+0662 show as "ab".
    SCOPED_TRACE(testing::Message() << std::string(c.text, c.text + std::wcslen(c.text)));
    const std::optional<double> got = ReadPlainNumeral(c.text);
    // Once this holds, a value found also means a value expected, so *c.value can be read below.
    ASSERT_EQ(got.has_value(), c.value.has_value());
    if (got) {
      EXPECT_DOUBLE_EQ(*got, *c.value);
    }
  }
  // No exponent appears even where it would be shorter: 3e10 becomes 30000000000.
  EXPECT_EQ(ShortestNumeral(2.5), L"2.5");
  EXPECT_EQ(ShortestNumeral(0.1), L"0.1");
  EXPECT_EQ(ShortestNumeral(-3), L"-3");
  EXPECT_EQ(ShortestNumeral(3e10), L"30000000000");
  EXPECT_EQ(ShortestNumeral(1.5e-7), L"0.00000015");
}

// An integer column cuts toward zero, and the cut value must fit 32 bits: 2147483647.9 gives
// 2147483647, while 2147483648.0 gives no text. In other columns the value is compared with its
// truncation: 3 + 1e-9 is close enough to be written "3", but 3 - 1e-9 truncates to 2, is nearly 1
// away and gets six decimals. 1e20 is whole but does not fit 64 bits, so it keeps its decimals
// too.
TEST(SpcNumerals, ResultsAreWrittenWholeOrWithSixDecimals) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double result;
    bool integerColumn;
    std::optional<std::wstring> text;
  };
  const Case cases[] = {
      {10, false, L"10"},
      {0.3, false, L"0.300000"},
      {2.5, false, L"2.500000"},
      {2.7, true, L"2"},
      {-2.7, true, L"-2"},
      {3 - 1e-9, false, L"3.000000"},
      {3 + 1e-9, false, L"3"},
      {-4, false, L"-4"},
      {2147483647.9, true, L"2147483647"},
      {2147483648.0, true, {}},
      {-2147483649.0, true, {}},
      {1e15, false, L"1000000000000000"},
      {1e20, false, L"100000000000000000000.000000"},
      {inf, false, {}},
      {-inf, true, {}},
      {std::nan(""), false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.result << (c.integerColumn ? " integer" : ""));
    // An empty optional equals only another empty one, so {} in the table demands that no text
    // comes back.
    EXPECT_EQ(FormatColumnResult(c.result, c.integerColumn), c.text);
  }
}

// The six-decimal texts are the ones {fmt}'s "{:.6f}" wrote before: not a digit changes.
TEST(SpcNumerals, SixDecimalsAsBefore) {
  // Ties and near-ties at the sixth decimal, tiny and huge magnitudes, both signs, then many
  // values drawn from every exponent.
  std::vector<double> values = {0.0000005,
                                0.0000015,
                                0.0000025,
                                2.5e-7,
                                1.0000005,
                                0.1234565,
                                0.1234575,
                                -0.3,
                                -1e-7,
                                -0.0000005,
                                123456.789,
                                0.1,
                                2.675,
                                1e-300,
                                4.9e-324,
                                1e20 + 0.5,
                                9.3e18,
                                1.5e19,
                                1e300,
                                -1e300,
                                1.7976931348623157e308,
                                -1.7976931348623157e308};
  // The fixed seed repeats the same draws on every run with the same standard library, so a
  // failure can be reproduced.
  std::mt19937_64 rng(5);
  std::uniform_real_distribution<double> unit(-1, 1);
  std::uniform_int_distribution<int> exponent(-30, 30);
  for (int i = 0; i < 20000; ++i) values.push_back(std::ldexp(unit(rng), exponent(rng)));
  // Random bits taken as a double spread evenly over the exponents, far beyond the 2^30 of the
  // loop above. About one draw in 2048 is an infinity or NaN and is left out, as those have no
  // text.
  for (int i = 0; i < 20000; ++i) {
    const double v = std::bit_cast<double>(rng());
    if (std::isfinite(v)) values.push_back(v);
  }
  size_t written = 0;
  // The filter follows the whole-number case of the test above. 1e-300 lies within 1e-8 of 0 and
  // is skipped, while 9.3e18 is whole but past the limit and is compared.
  for (double v : values) {
    // Whole values within 64 bits are written as integers.
    if (std::fabs(v - std::trunc(v)) < 1e-8 && std::fabs(v) < 9.2e18) continue;
    ASSERT_EQ(FormatColumnResult(v, false), fmt::format(L"{:.6f}", v)) << v;
    ++written;
  }
  // Nearly half of the raw-bit draws are smaller than 1e-8 and get skipped, so this makes sure
  // that more than half of the list was really compared.
  EXPECT_GT(written, values.size() / 2);
}

// A leading sign counts as an operator, so "-1" is an expression here although ReadPlainNumeral
// takes "-2.7" as a number. Where both are asked, their order decides what a negative numeral is.
// A decimal comma or brackets alone do not count.
TEST(SpcNumerals, OperatorCharactersMakeAnExpression) {
  for (const wchar_t* text : {L"A*B", L"A+1", L"-1", L"A/2", L"=A"})
    EXPECT_TRUE(HasOperatorChar(text)) << std::string(text, text + std::wcslen(text));
  for (const wchar_t* text : {L"A", L"2,5", L"", L"(A)"})
    EXPECT_FALSE(HasOperatorChar(text)) << std::string(text, text + std::wcslen(text));
}

}  // namespace
