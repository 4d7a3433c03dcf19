/*
 * Checks CBuf, a byte buffer that appends at its end and reads at a separate cursor, against
 * literal bytes and exact capacities. A table of golden cases pairs a writer with the stored bytes
 * and a reader that tells whether the value came back; one test runs each row in a new buffer,
 * another writes all rows into one buffer and reads them in the same order. The remaining tests
 * cover growth, reads that find too few bytes, and the independence of cursor and size. Most loops
 * name their row with SCOPED_TRACE, so a failure can be traced to its case.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Macro.h"

namespace {

using Bytes = std::vector<byte>;

// The negative value shows that the sign survives storage: -2 is stored as FE FF FF FF and must
// read back as first.
enum class Kind { first = -2, second = 7 };
enum Plain { plainA = 3, plainB = 0x01020304 };

// Copies the bytes in use, not the capacity. After Clear the pointer is null and the size 0, which
// gives an empty range.
Bytes Contents(const CBuf& buf) { return Bytes(buf.GetValue(), buf.GetValue() + buf.GetSize()); }

// Fills the buffer as if a stored record had been read in. SetSize leaves the cursor alone, so
// First() is what makes reading start at byte 0.
void Load(CBuf& buf, const Bytes& bytes) {
  buf.SetSize(static_cast<uint32_t>(bytes.size()));
  if (!bytes.empty()) std::memcpy(buf.GetValue(), bytes.data(), bytes.size());
  buf.First();
}

// A read of zero bytes moves nothing and returns the current position. A real address is passed
// because a read into null answers 0.
uint32_t Cursor(CBuf& buf) {
  byte unused;
  return buf.Next(&unused, 0);
}

// ---------------------------------------------------------------------------------------------
// Stored form of every value kind, and the same value read back.

struct GoldenCase {
  const char* name;
  std::function<void(CBuf&)> write;
  Bytes bytes;
  // Reads the value back and tells whether it is the one written.
  std::function<bool(CBuf&)> readsBack;
};

// T is deduced from the argument and selects the stored width, so the casts in the table matter:
// static_cast<short>(-2) gives two bytes, a plain -2 would give four.
template <class T>
GoldenCase Value(const char* name, T v, Bytes bytes) {
  return {name, [v](CBuf& b) { b.AddT(v); }, std::move(bytes),
          [v](CBuf& b) {
            // A failed read would leave r zero, which equals the value of "bool false"; the cursor
            // checks of the tests catch that case.
            T r{};
            b.NextT(r);
            return r == v;
          }};
}

// Expected bytes are a 32-bit count of UTF-16 units, then the units low byte first: "abc" takes 4
// + 3 * 2 = 10 bytes. A character above U+FFFF counts as two units, so the mixed text of three
// characters has the count 1 + 2 + 2 = 5.
GoldenCase Text(const char* name, std::wstring text, Bytes bytes) {
  return {name, [text](CBuf& b) { b.AddString(text); }, std::move(bytes),
          [text](CBuf& b) { return b.NextString() == text; }};
}

const std::vector<GoldenCase>& GoldenCases() {
  static const std::vector<GoldenCase> cases = {
      Value("bool true", true, {0x01}),
      Value("bool false", false, {0x00}),
      {"AddByte",
       [](CBuf& b) { b.AddByte(0xAB); },
       {0xAB},
       [](CBuf& b) { return b.NextByte() == 0xAB; }},
      Value("unsigned char", static_cast<unsigned char>(0xFE), {0xFE}),
      Value("short", static_cast<short>(-2), {0xFE, 0xFF}),
      Value("unsigned short", static_cast<unsigned short>(0x1234), {0x34, 0x12}),
      Value("int", 0x01020304, {0x04, 0x03, 0x02, 0x01}),
      Value("negative int", -1, {0xFF, 0xFF, 0xFF, 0xFF}),
      Value("unsigned int", 0xA1B2C3D4u, {0xD4, 0xC3, 0xB2, 0xA1}),
      Value("double", 1.0, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F}),
      Value("negative double", -2.5, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x04, 0xC0}),
      Value("scoped enum", Kind::first, {0xFE, 0xFF, 0xFF, 0xFF}),
      Value("plain enum", plainB, {0x04, 0x03, 0x02, 0x01}),
      Text("abc", L"abc", {0x03, 0x00, 0x00, 0x00, 0x61, 0x00, 0x62, 0x00, 0x63, 0x00}),
      Text("empty text", L"", {0x00, 0x00, 0x00, 0x00}),
      Text("BMP edge", L"\xFFFF", {0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF}),
      Text("non-BMP as a surrogate pair", L"\U0001F600",
           {0x02, 0x00, 0x00, 0x00, 0x3D, 0xD8, 0x00, 0xDE}),
      Text("mixed text counts units", L"a\U00010000\U0010FFFF",
           {0x05, 0x00, 0x00, 0x00, 0x61, 0x00, 0x00, 0xD8, 0x00, 0xDC, 0xFF, 0xDB, 0xFF, 0xDF}),
      Text("lone high surrogate", std::wstring(1, static_cast<wchar_t>(0xD800)),
           {0x01, 0x00, 0x00, 0x00, 0x00, 0xD8}),
      Text("lone low surrogate before a letter", std::wstring{static_cast<wchar_t>(0xDC00), L'x'},
           {0x02, 0x00, 0x00, 0x00, 0x00, 0xDC, 0x78, 0x00}),
      {"null text",
       [](CBuf& b) { b.AddStr(nullptr); },
       {0x00, 0x00, 0x00, 0x00},
       [](CBuf& b) { return b.NextString().empty(); }},
      {"text up to an embedded NUL",
       [](CBuf& b) { b.AddString(std::wstring(L"ab\0cd", 5)); },
       {0x02, 0x00, 0x00, 0x00, 0x61, 0x00, 0x62, 0x00},
       [](CBuf& b) { return b.NextString() == L"ab"; }},
      {"raw bytes",
       [](CBuf& b) { b.Add("\x01\x02\x03", 3); },
       {0x01, 0x02, 0x03},
       [](CBuf& b) {
         return b.NextVector<unsigned char>(3) == Bytes{1, 2, 3};
       }},
      {"raw bytes from null are zeros",
       [](CBuf& b) { b.Add(nullptr, 3); },
       {0x00, 0x00, 0x00},
       [](CBuf& b) {
         return b.NextVector<unsigned char>(3) == Bytes{0, 0, 0};
       }},
  };
  return cases;
}

TEST(CBufFormat, GoldenBytesAndReadBack) {
  for (const GoldenCase& c : GoldenCases()) {
    SCOPED_TRACE(c.name);
    CBuf buf;
    c.write(buf);
    EXPECT_EQ(Contents(buf), c.bytes);
    EXPECT_EQ(Cursor(buf), 0u) << "writing moved the cursor";
    EXPECT_TRUE(c.readsBack(buf));
    // Ending exactly at the size proves that the reader consumed the whole stored form and nothing
    // less.
    EXPECT_EQ(Cursor(buf), buf.GetSize());
  }
}

TEST(CBufFormat, AllValuesOfARecordBackToBack) {
  CBuf buf;
  // A reader that took a byte too many or too few would shift all later rows. The rows add up to
  // 118 bytes, so the default capacity of 256 holds them and growth plays no part.
  for (const GoldenCase& c : GoldenCases()) c.write(buf);
  Bytes expected;
  for (const GoldenCase& c : GoldenCases())
    expected.insert(expected.end(), c.bytes.begin(), c.bytes.end());
  EXPECT_EQ(Contents(buf), expected);
  for (const GoldenCase& c : GoldenCases()) EXPECT_TRUE(c.readsBack(buf)) << c.name;
  EXPECT_EQ(Cursor(buf), buf.GetSize());
}

TEST(CBufFormat, WideCharactersWithoutUtf16FormAreMarkedNotDropped) {
  // Needs a wchar_t of 32 bits: 0x110000 lies just past the last code point, 0x10FFFF, and -5 is
  // negative. Each becomes one unit FFFD, so the count stays 4.
  const std::wstring bad{L'a', static_cast<wchar_t>(0x110000), static_cast<wchar_t>(-5), L'b'};
  CBuf buf;
  buf.AddString(bad);
  EXPECT_EQ(Contents(buf),
            (Bytes{0x04, 0x00, 0x00, 0x00, 0x61, 0x00, 0xFD, 0xFF, 0xFD, 0xFF, 0x62, 0x00}));
  // The literal is split because the escape \xFFFD would otherwise take the following b as one
  // more hex digit.
  EXPECT_EQ(buf.NextString(),
            L"a\xFFFD\xFFFD"
            L"b");
}

TEST(CBufFormat, StoredUnitsJoinOnlyAsHighThenLow) {
  struct Case {
    const char* name;
    Bytes units;
    std::wstring text;
  };
  // The two halves of U+1F600: less 0x10000 it is 0xF600, whose upper ten bits 0x3D give D83D and
  // whose lower ten bits 0x200 give DE00.
  const wchar_t hi = static_cast<wchar_t>(0xD83D), lo = static_cast<wchar_t>(0xDE00);
  // A high unit joins only with the low unit right after it. In "high high low" the first high
  // therefore stays alone and the second forms the pair.
  const std::vector<Case> cases = {
      {"pair", {0x3D, 0xD8, 0x00, 0xDE}, L"\U0001F600"},
      {"low then high", {0x00, 0xDE, 0x3D, 0xD8}, std::wstring{lo, hi}},
      {"high then letter", {0x3D, 0xD8, 0x41, 0x00}, std::wstring{hi, L'A'}},
      {"high high low", {0x3D, 0xD8, 0x3D, 0xD8, 0x00, 0xDE}, std::wstring{hi} + L"\U0001F600"},
      {"high at the end", {0x41, 0x00, 0x3D, 0xD8}, std::wstring{L'A', hi}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The count is in units of two bytes. The longest row has three units, so the count fits its
    // lowest byte.
    Bytes record{static_cast<byte>(c.units.size() / 2), 0, 0, 0};
    record.insert(record.end(), c.units.begin(), c.units.end());
    CBuf buf;
    Load(buf, record);
    EXPECT_EQ(buf.NextString(), c.text);
    EXPECT_EQ(Cursor(buf), record.size());
    // Written again, the text gives the same units.
    CBuf again;
    again.AddString(c.text);
    EXPECT_EQ(Contents(again), record);
  }
}

// ---------------------------------------------------------------------------------------------
// Storage and growth

TEST(CBufGrowth, DefaultCapacityHoldsARecordOf256Bytes) {
  CBuf buf;
  EXPECT_EQ(buf.GetMaxSize(), CBuf::kDefaultBufSize);
  const byte* storage = buf.GetValue();
  ASSERT_NE(storage, nullptr);
  for (int i = 0; i < 256; ++i) buf.AddByte(static_cast<byte>(i));
  // An unchanged address shows that filling the buffer to its last byte did not reallocate.
  EXPECT_EQ(buf.GetValue(), storage);
  EXPECT_EQ(buf.GetMaxSize(), 256u);

  // Byte 257 no longer fits, so the capacity becomes the 257 bytes needed plus 256 of slack, 513.
  buf.AddByte(0x55);
  EXPECT_EQ(buf.GetMaxSize(), 513u);
  EXPECT_EQ(buf.GetSize(), 257u);
  for (int i = 0; i < 256; ++i) ASSERT_EQ(buf.GetValue()[i], static_cast<byte>(i));
  EXPECT_EQ(buf.GetValue()[256], 0x55);
}

TEST(CBufGrowth, ClearFreesAndTheNextAppendAllocatesExactly) {
  CBuf buf;
  buf.AddT(42);
  buf.NextByte();
  buf.Clear();
  EXPECT_EQ(buf.GetValue(), nullptr);
  EXPECT_EQ(buf.GetSize(), 0u);
  EXPECT_EQ(buf.GetMaxSize(), 0u);
  EXPECT_EQ(Cursor(buf), 0u);

  // Without storage the first append allocates just what it needs, 1 byte; the second needs 2 and
  // grows with slack to 2 + 256 = 258.
  buf.AddByte(1);
  EXPECT_EQ(buf.GetMaxSize(), 1u);
  buf.AddByte(2);
  EXPECT_EQ(buf.GetMaxSize(), 258u);
  EXPECT_EQ(Contents(buf), (Bytes{1, 2}));
}

TEST(CBufGrowth, TextGrowsForItsCountThenForItsUnits) {
  CBuf buf;
  // Starting without storage makes the two steps visible: the count allocates exactly 4 bytes,
  // then the units need 8 and add the slack, giving 264. A single allocation for the whole text
  // would give 8.
  buf.Clear();
  buf.AddString(L"ab");
  EXPECT_EQ(buf.GetMaxSize(), 8u + 256u);
  EXPECT_EQ(Contents(buf), (Bytes{2, 0, 0, 0, 0x61, 0, 0x62, 0}));
}

TEST(CBufGrowth, SetSize) {
  struct Case {
    const char* name;
    bool cleared;
    Bytes before;
    uint32_t n;
    uint32_t capacity;
  };
  // The capacity stays when n fits, becomes n when there was no storage, and otherwise becomes n +
  // 256, as in 300 + 256 = 556.
  const std::vector<Case> cases = {
      {"0 on a new buffer keeps its storage", false, {}, 0, 256},
      {"300 on a new buffer grows with slack", false, {}, 300, 556},
      {"300 keeps the bytes in use", false, {1, 2, 3}, 300, 556},
      {"within the capacity", false, {1, 2, 3}, 256, 256},
      {"shrinking keeps the capacity", false, {1, 2, 3, 4, 5}, 2, 256},
      {"after Clear allocates exactly", true, {}, 10, 10},
      {"0 after Clear allocates nothing", true, {}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CBuf buf;
    if (c.cleared) buf.Clear();
    for (byte b : c.before) buf.AddByte(b);
    // Moves the cursor to 1 where the row has bytes and leaves it at 0 where it has none; SetSize
    // must keep either position.
    buf.NextByte();
    const uint32_t cursor = Cursor(buf);
    EXPECT_EQ(buf.SetSize(c.n), c.n);
    EXPECT_EQ(buf.GetSize(), c.n);
    EXPECT_EQ(buf.GetMaxSize(), c.capacity);
    EXPECT_EQ(buf.GetValue() == nullptr, c.capacity == 0);
    EXPECT_EQ(Cursor(buf), cursor);
    // After shrinking, only the bytes still in use are compared: two of the five in that row.
    for (size_t i = 0; i < std::min<size_t>(c.before.size(), c.n); ++i)
      EXPECT_EQ(buf.GetValue()[i], c.before[i]);
  }
}

TEST(CBufGrowth, AppendingItsOwnBytesAcrossAGrowth) {
  CBuf buf;
  for (int i = 0; i < 200; ++i) buf.AddByte(static_cast<byte>(i));
  // The 400 bytes exceed the capacity of 256, so the storage is replaced while the source points
  // into it. The source bytes must be copied before the old block goes.
  buf.Add(buf.GetValue(), buf.GetSize());
  ASSERT_EQ(buf.GetSize(), 400u);
  for (int i = 0; i < 400; ++i) ASSERT_EQ(buf.GetValue()[i], static_cast<byte>(i % 200)) << i;
}

TEST(CBufGrowth, AppendsDoNotMoveTheCursorAndReadsDoNotChangeTheSize) {
  CBuf buf;
  buf.AddT(1);
  int v = 0;
  buf.NextT(v);
  EXPECT_EQ(v, 1);
  // Appending after a read goes to the end of the buffer, not to the cursor: the size becomes 8
  // while the cursor stays at 4.
  buf.AddT(2);
  EXPECT_EQ(Cursor(buf), 4u);
  EXPECT_EQ(buf.GetSize(), 8u);
  buf.NextT(v);
  EXPECT_EQ(v, 2);
  EXPECT_EQ(buf.GetSize(), 8u);
  buf.First();
  buf.NextT(v);
  EXPECT_EQ(v, 1);
}

// ---------------------------------------------------------------------------------------------
// Reads that find too few bytes change nothing.

struct ShortReadCase {
  const char* name;
  Bytes data;
  // Performs the read on a target holding its default and tells whether the target kept it.
  std::function<bool(CBuf&)> keepsDefault;
};

// def should differ from what the row's bytes could yield, so that a target which was zeroed or
// partly filled does not pass as unchanged.
template <class T>
ShortReadCase ShortValue(const char* name, Bytes data, T def) {
  return {name, std::move(data), [def](CBuf& b) {
            T v = def;
            b.NextT(v);
            return v == def;
          }};
}

TEST(CBufShortReads, LeaveTargetAndCursorUnchanged) {
  // The large counts guard the size arithmetic. A count of 0x80000001 doubled in 32 bits wraps to
  // 2, exactly the two bytes that follow, so a check on the wrapped product would accept it.
  const std::vector<ShortReadCase> cases = {
      ShortValue("bool at the end", {}, true),
      ShortValue("short of 1 byte", {0x01}, static_cast<short>(7)),
      ShortValue("unsigned short of 1 byte", {0x01}, static_cast<unsigned short>(7)),
      ShortValue("int of 3 bytes", {0x01, 0x02, 0x03}, 7),
      ShortValue("unsigned int of 3 bytes", {0x01, 0x02, 0x03}, 7u),
      ShortValue("double of 7 bytes", {1, 2, 3, 4, 5, 6, 7}, 2.5),
      ShortValue("enum of 2 bytes", {0x07, 0x00}, Kind::first),
      ShortValue("unsigned char at the end", {}, static_cast<unsigned char>(9)),
      {"NextByte at the end", {}, [](CBuf& b) { return b.NextByte() == 0; }},
      {"text with 3 bytes", {0x01, 0x00, 0x00}, [](CBuf& b) { return b.NextString().empty(); }},
      {"text whose units run past the end",
       {0x03, 0x00, 0x00, 0x00, 0x61, 0x00, 0x62, 0x00, 0x63},
       [](CBuf& b) { return b.NextString().empty(); }},
      {"text with a huge count",
       {0xFF, 0xFF, 0xFF, 0xFF, 0x61, 0x00},
       [](CBuf& b) { return b.NextString().empty(); }},
      {"text with a count just past 2^31",
       {0x01, 0x00, 0x00, 0x80, 0x61, 0x00},
       [](CBuf& b) { return b.NextString().empty(); }},
      {"vector longer than the rest",
       {1, 2, 3},
       [](CBuf& b) { return b.NextVector<unsigned char>(4).empty(); }},
      {"Next into null", {1, 2, 3}, [](CBuf& b) { return b.Next(nullptr, 1) == 0; }},
      {"Next past the end",
       {1, 2, 3},
       [](CBuf& b) {
         // The fill of 9 would show a partial copy of the three bytes that are there.
         byte out[4] = {9, 9, 9, 9};
         return b.Next(out, 4) == 0 && out[0] == 9;
       }},
  };
  for (const ShortReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The record's earlier field is read first, so the failing read starts mid-buffer.
    CBuf buf;
    buf.AddByte(0xEE);
    buf.Add(c.data.data(), static_cast<uint32_t>(c.data.size()));
    EXPECT_EQ(buf.NextByte(), 0xEE);
    EXPECT_TRUE(c.keepsDefault(buf));
    // Holds also for the texts whose count could be read: when the units are missing, the cursor
    // goes back to before the count.
    EXPECT_EQ(Cursor(buf), 1u);
    EXPECT_EQ(buf.GetSize(), 1u + c.data.size());
  }
}

TEST(CBufShortReads, NothingAllocated) {
  CBuf buf;
  buf.Clear();
  int v = 5;
  bool b = true;
  buf.NextT(v);
  buf.NextT(b);
  EXPECT_EQ(v, 5);
  EXPECT_TRUE(b);
  EXPECT_EQ(buf.NextByte(), 0);
  EXPECT_TRUE(buf.NextString().empty());
  EXPECT_TRUE(buf.NextVector<unsigned char>(0).empty());
  byte out;
  EXPECT_EQ(buf.Next(&out, 0), 0u);
}

TEST(CBufShortReads, CursorBeyondAShrunkenSizeReadsNothing) {
  CBuf buf;
  buf.AddT(1.5);
  double d = 0;
  buf.NextT(d);
  // The cursor stays at 8 with a size of 4. The unsigned difference 4 - 8 would wrap to a huge
  // remainder, so reads must compare before they subtract.
  buf.SetSize(4);
  int v = 7;
  buf.NextT(v);
  EXPECT_EQ(v, 7);
  EXPECT_EQ(buf.NextByte(), 0);
  EXPECT_TRUE(buf.NextString().empty());
  EXPECT_TRUE(buf.NextVector<unsigned char>(1).empty());
}

TEST(CBufShortReads, OlderShorterRecordKeepsTheNewerFieldsDefaults) {
  CBuf v1;
  v1.AddByte(1);
  v1.AddT(12.5);

  byte version = 0;
  double diameter = 0;
  bool chamfer = true;
  int kind = 4;
  double depth = 30;
  std::wstring note = L"none";
  version = v1.NextByte();
  v1.NextT(diameter);
  v1.NextT(chamfer);
  v1.NextT(kind);
  v1.NextT(depth);
  // NextString returns its text instead of filling a target, so a missing field comes back empty
  // and the default has to be kept here by hand. An empty text that was really stored looks the
  // same.
  if (const std::wstring read = v1.NextString(); !read.empty()) note = read;

  EXPECT_EQ(version, 1);
  EXPECT_EQ(diameter, 12.5);
  EXPECT_TRUE(chamfer);
  EXPECT_EQ(kind, 4);
  EXPECT_EQ(depth, 30);
  EXPECT_EQ(note, L"none");
}

// ---------------------------------------------------------------------------------------------
// Other reads

TEST(CBufReads, BoolIsTrueOnlyForOne) {
  const std::vector<std::pair<byte, bool>> cases = {
      {0, false}, {1, true}, {2, false}, {0xFF, false}};
  for (auto [stored, expected] : cases) {
    CBuf buf;
    buf.AddByte(stored);
    // Starts as the opposite of the expected value, so a read that wrote nothing would fail.
    bool b = !expected;
    buf.NextT(b);
    EXPECT_EQ(b, expected) << int(stored);
    EXPECT_EQ(Cursor(buf), 1u);
  }
}

TEST(CBufReads, TextWithCountZeroConsumesTheCount) {
  CBuf buf;
  buf.AddString(L"");
  buf.AddT(9);
  EXPECT_TRUE(buf.NextString().empty());
  // A stored empty text and a failed read both return an empty string; the cursor, moved past the
  // four bytes of the count, tells them apart.
  EXPECT_EQ(Cursor(buf), 4u);
  int v = 0;
  buf.NextT(v);
  EXPECT_EQ(v, 9);
}

TEST(CBufReads, NextVectorOfTheWholeRecord) {
  CBuf buf;
  buf.AddByte(3);
  buf.AddT(2.0);
  buf.AddString(L"x");
  const Bytes expected = Contents(buf);
  // The whole record is 1 + 8 + 6 = 15 bytes, taken as raw bytes across the borders of its fields.
  EXPECT_EQ(buf.NextVector<unsigned char>(buf.GetSize()), expected);
  EXPECT_EQ(Cursor(buf), buf.GetSize());
}

TEST(CBufReads, NextVectorOfNothing) {
  CBuf buf;
  buf.AddT(1);
  buf.NextByte();
  EXPECT_TRUE(buf.NextVector<unsigned char>(0).empty());
  EXPECT_EQ(Cursor(buf), 1u);
}

TEST(CBufReads, NextOfZeroBytesReturnsTheCursor) {
  CBuf buf;
  byte out = 0x11;
  EXPECT_EQ(buf.Next(&out, 0), 0u);
  buf.AddT(0x01020304);
  EXPECT_EQ(buf.Next(&out, 0), 0u);
  buf.NextByte();
  buf.NextByte();
  EXPECT_EQ(buf.Next(&out, 0), 2u);
  EXPECT_EQ(out, 0x11);
  // Next returns the position after the read. The int is stored as 04 03 02 01, so the byte at
  // position 2 is 02 and the answer is 3.
  EXPECT_EQ(buf.Next(&out, 1), 3u);
  EXPECT_EQ(out, 0x02);
}

}  // namespace
