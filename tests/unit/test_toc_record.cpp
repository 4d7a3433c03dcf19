// The text-on-curve parameter record: its stored bytes, older and damaged records.
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TextOnCurve/Letter.h"

namespace {

std::vector<uint8_t> FromHex(const std::string& hex) {
  std::vector<uint8_t> out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2)
    out.push_back(uint8_t(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return out;
}

std::vector<uint8_t> Bytes(const CBuf& buf) {
  return {buf.GetValue(), buf.GetValue() + buf.GetSize()};
}

void Fill(CBuf& buf, const std::vector<uint8_t>& bytes) {
  buf.Clear();
  for (uint8_t b : bytes) buf.AddByte(b);
  buf.First();
}

ParProc Sample() {
  ParProc p;
  p.t = 1.5;
  p.t2 = -2.25;
  p.direction = true;
  p.dynamic = false;
  p.align = 2;
  p.position = 1;
  p.wholeCurve = false;
  p.orientAngle = true;
  p.angle = 30;
  p.shift = -2.5;
  p.transpBack = true;
  p.bypass = false;
  p.text = L"AB";
  p.xmlText = L"X";
  Element e;
  ElementItem first;
  first.m_font = {L"F", 5.0, 1.0, 0x00FF0000, false, true, false};
  first.m_text = L"A";
  ElementItem second;
  second.m_font = {L"", 3.5, 0.75, 7, true, false, true};
  second.m_num = 9;
  second.m_type = zvapi::zvTItSpecialSymbol;
  second.m_text = L"B";
  e.m_items = {first, second};
  e.m_style = 3;
  p.m_elements.m_elements = {e};
  return p;
}

// Version byte 2, then the record body of Sample().
const std::string kGolden =
    "02000000000000f83f00000000000002c001000200010000010000000000003e"
    "4000000000000004c00100020000004100420001000000580001000000020000"
    "000000000000001440000000000000f03f400000000000ff0001000000460000"
    "000000000000000100000041000000000000000c40000000000000e83f000500"
    "00070000000000000009000000110000000100000042000300";

void ExpectSameRecord(const ParProc& a, const ParProc& b) {
  EXPECT_EQ(a.t, b.t);
  EXPECT_EQ(a.t2, b.t2);
  EXPECT_EQ(a.direction, b.direction);
  EXPECT_EQ(a.dynamic, b.dynamic);
  EXPECT_EQ(a.align, b.align);
  EXPECT_EQ(a.position, b.position);
  EXPECT_EQ(a.wholeCurve, b.wholeCurve);
  EXPECT_EQ(a.orientAngle, b.orientAngle);
  EXPECT_EQ(a.angle, b.angle);
  EXPECT_EQ(a.shift, b.shift);
  EXPECT_EQ(a.transpBack, b.transpBack);
  EXPECT_EQ(a.bypass, b.bypass);
  EXPECT_EQ(a.text, b.text);
  EXPECT_EQ(a.xmlText, b.xmlText);
  EXPECT_EQ(a.m_elements.m_elements, b.m_elements.m_elements);
}

TEST(TextOnCurveRecord, WritesTheGoldenBytesAndReadsThemBack) {
  CBuf buf;
  buf.AddByte(2);
  Sample().SaveParam(buf);
  EXPECT_EQ(Bytes(buf), FromHex(kGolden));

  Fill(buf, FromHex(kGolden));
  ASSERT_EQ(buf.NextByte(), 2);
  ParProc read;
  EXPECT_TRUE(read.LoadParam(buf, 2));
  ExpectSameRecord(read, Sample());
  EXPECT_EQ(buf.GetUnread(), 0u);
}

TEST(TextOnCurveRecord, VersionOneHasNoElementStyle) {
  // The golden record without its last two bytes (the style) is a version-1 record.
  std::vector<uint8_t> bytes = FromHex(kGolden);
  bytes[0] = 1;
  bytes.resize(bytes.size() - 2);
  CBuf buf;
  Fill(buf, bytes);
  buf.NextByte();
  ParProc read;
  EXPECT_TRUE(read.LoadParam(buf, 1));
  ASSERT_EQ(read.m_elements.m_elements.size(), 1u);
  EXPECT_EQ(read.m_elements.m_elements[0].m_style, 0);
  EXPECT_EQ(read.m_elements.m_elements[0].m_items, Sample().m_elements.m_elements[0].m_items);
}

TEST(TextOnCurveRecord, StyleFlagsReadOnOnlyWithoutTheirOffFlag) {
  struct {
    uint32_t flags;
    bool italic, bold, underline;
  } cases[] = {
      {64, true, false, false},
      {128, false, false, false},
      {192, false, false, false},
      {256 + 1024, false, true, true},
      {512 + 256, false, false, false},
      {2048, false, false, false},
      {4096 + 64 + 256 + 1024, true, true, true},
      {0, false, false, false},
  };
  for (const auto& c : cases) {
    ElementItem item;
    item.m_font.m_italic = item.m_font.m_bold = item.m_font.m_underline = true;
    CBuf buf;
    buf.AddT(5.0);
    buf.AddT(1.0);
    buf.AddT(c.flags);
    buf.First();
    item.LoadParam(buf, 0);
    EXPECT_EQ(item.m_font.m_italic, c.italic) << c.flags;
    EXPECT_EQ(item.m_font.m_bold, c.bold) << c.flags;
    EXPECT_EQ(item.m_font.m_underline, c.underline) << c.flags;
  }
}

TEST(TextOnCurveRecord, RecordCutAtEveryByteKeepsWhatWasReadAndNeverClaimsSuccess) {
  // Field ends in the golden record: t 9, direction 18, text 51, element count 61, the element's
  // item count 65, its two items 109 and 151.
  const std::vector<uint8_t> whole = FromHex(kGolden);
  for (size_t cut = 1; cut < whole.size(); ++cut) {
    CBuf buf;
    Fill(buf, {whole.begin(), whole.begin() + long(cut)});
    buf.NextByte();
    ParProc read;
    read.t = 7;
    read.direction = true;
    const bool ok = read.LoadParam(buf, 2);
    EXPECT_EQ(read.t, cut >= 9 ? 1.5 : 7) << cut;
    // A bool that is not there reads as false.
    EXPECT_EQ(read.direction, cut >= 18) << cut;
    EXPECT_EQ(read.text, cut >= 51 ? L"AB" : L"") << cut;
    // Each count is checked against what is left before each element or item it announces: the
    // second item needs its least bytes after the first.
    EXPECT_EQ(ok, cut >= 109 + ElementItem::kMinStoredSize) << cut;
    EXPECT_EQ(read.m_elements.m_elements.size(), ok ? 1u : 0u) << cut;
  }
}

TEST(TextOnCurveRecord, CountsTheBytesCannotHoldMakeTheRecordCorrupt) {
  // Header through the strings of the golden record: 43 + 8 + 6 bytes.
  const std::vector<uint8_t> whole = FromHex(kGolden);
  const std::vector<uint8_t> head(whole.begin(), whole.begin() + 57);
  auto withCount = [&](int32_t count, const std::vector<uint8_t>& tail) {
    std::vector<uint8_t> bytes = head;
    uint8_t le[4];
    std::memcpy(le, &count, 4);
    bytes.insert(bytes.end(), le, le + 4);
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    return bytes;
  };
  const std::vector<uint8_t> elements(whole.begin() + 61, whole.end());
  struct {
    const char* name;
    std::vector<uint8_t> bytes;
    bool ok;
    size_t elements;
  } cases[] = {
      {"count 0", withCount(0, {}), false, 0},
      {"negative count", withCount(-5, elements), false, 0},
      {"huge count", withCount(0x7FFFFFFF, elements), false, 0},
      // Two elements claimed, one there: the first stays, the second is not made up.
      {"count above the elements", withCount(2, elements), false, 1},
      {"item count above the items",
       withCount(
           1, {3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
               0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
       false, 0},
      {"element of a huge item count",
       withCount(1, {0xFF, 0xFF, 0xFF, 0x7F, 0, 0, 0, 0, 0, 0, 0, 0}), false, 0},
  };
  for (const auto& c : cases) {
    CBuf buf;
    Fill(buf, c.bytes);
    buf.NextByte();
    ParProc read;
    EXPECT_EQ(read.LoadParam(buf, 2), c.ok) << c.name;
    EXPECT_EQ(read.m_elements.m_elements.size(), c.elements) << c.name;
    // The scalars and the texts before the count stay read.
    EXPECT_EQ(read.text, L"AB") << c.name;
    EXPECT_EQ(read.shift, -2.5) << c.name;
  }
}

TEST(TextOnCurveRecord, EmptySerializedTextBecomesThePlainOneAndWideCharactersSurvive) {
  ParProc p = Sample();
  p.xmlText.clear();
  p.text = L"A\U0001F600B";
  p.m_elements.m_elements[0].m_items[0].m_text = L"\U0001F600";
  CBuf buf;
  p.SaveParam(buf);
  buf.First();
  ParProc read;
  EXPECT_TRUE(read.LoadParam(buf, 2));
  EXPECT_EQ(read.text, L"A\U0001F600B");
  EXPECT_EQ(read.xmlText, read.text);
  EXPECT_EQ(read.m_elements.m_elements[0].m_items[0].m_text, L"\U0001F600");
}

TEST(TextOnCurveRecord, EmptinessOfItemsAndElements) {
  ElementItem item;
  EXPECT_TRUE(item.IsEmpty());
  item.m_type = zvapi::zvTItTab;
  EXPECT_FALSE(item.IsEmpty());
  Element e;
  EXPECT_TRUE(e.IsEmpty());
  // The kind does not count for an element.
  e.m_items = {item};
  EXPECT_TRUE(e.IsEmpty());
  e.m_items[0].m_num = 3;
  EXPECT_FALSE(e.IsEmpty());
}

}  // namespace

namespace {

// An element whose later item has sizes that are no numbers is refused whole: none of its items,
// not even the good ones before it, is kept.
TEST(TextOnCurveRecord, AnElementWithANonFiniteItemKeepsNoItems) {
  Element stored;
  ElementItem good;
  good.m_text = L"A";
  ElementItem bad;
  bad.m_text = L"B";
  bad.m_font.m_height = std::numeric_limits<double>::quiet_NaN();
  stored.m_items = {good, bad};
  CBuf buf;
  stored.SaveParam(buf);
  buf.First();
  Element read;
  bool corrupt = false;
  EXPECT_FALSE(read.LoadParam(buf, 2, &corrupt));
  EXPECT_TRUE(corrupt);
  EXPECT_TRUE(read.m_items.empty());
}

}  // namespace
