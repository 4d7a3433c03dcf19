/*
 * Converts the calculator's variable sets to and from a byte record, merges saved entry texts into
 * freshly built sets, and translates between numbers and column text. WriteSpcRecord and
 * ReadSpcRecord are two halves of one layout, so a field reordered or resized in one needs the
 * same change in the other. The record holds column names and entry texts but no positions or
 * execution indexes, so sets read from it serve as a source of texts for CarryOverTexts and not as
 * complete sets. The number functions keep no state between calls.
 */
#include "SpcColumnsHandling/SpcColumnsData.h"
#include "Tolerances.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "FindAndReplaceStrings.h"
#include "LibFunctions.h"
#include "Macro.h"
#include "zellib_res.h"

CalcVariable::CalcVariable() : m_sectionName(LoadStr(ID_ALL_SECTIONS)) {}

bool CalcVariable::HasTexts() const {
  for (const ValueFromCalcSpc& var : m_vars)
    if (!var.nameValue.empty()) return true;
  return false;
}

// One scan finds both the slot and a duplicate, which works only while the vector is already
// ascending. With positions 0 and 2 present, an entry for 1 stops at 2 and goes in before it; a
// second entry for 1 is dropped, so the first one keeps its name and execution index.
void InsertByPosition(std::vector<ValueFromCalcSpc>& calcVars, ValueFromCalcSpc entry) {
  auto at = calcVars.begin();
  for (; at != calcVars.end(); ++at) {
    if (at->numInArray == entry.numInArray) return;
    if (at->numInArray > entry.numInArray) break;
  }
  calcVars.insert(at, std::move(entry));
}

bool IsEqualStrings(const std::wstring& lhs, const std::wstring& rhs) {
  if (lhs.size() != rhs.size()) return false;
  for (size_t i = 0; i < lhs.size(); ++i)
    if (FoldCase(lhs[i]) != FoldCase(rhs[i])) return false;
  return true;
}

// ---- the saved record ----------------------------------------------------------------------

namespace {

// Writes no count of its own: the caller must have stored it earlier in the record, or the reader
// cannot tell where the entries end.
void AddEntries(CBuf& buf, const CalcVariable& set) {
  for (const ValueFromCalcSpc& var : set.GetVarsArray()) {
    buf.AddString(var.nameColumn);
    buf.AddString(var.nameValue);
  }
}

// A strict reader of the record: the first short read, or a count that the bytes left cannot
// hold, spoils the whole record.
class RecordReader {
 public:
  // The bytes are not copied, so they must outlive the reader.
  RecordReader(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
  bool Ok() const { return m_ok; }
  size_t Left() const { return m_size - m_at; }

  uint8_t Byte() {
    if (!Need(1)) return 0;
    return m_data[m_at++];
  }
  uint32_t U32() {
    if (!Need(4)) return 0;
    const uint32_t v = GetUInt32(m_data + m_at);
    m_at += 4;
    return v;
  }
  std::wstring String() {
    const uint32_t count = U32();
    // Each character takes two bytes, low byte first, so a count of 3 needs 6 more bytes. The
    // check comes before the string is allocated.
    if (!m_ok || !Need(size_t(count) * 2)) return {};
    std::wstring out(count, L'\0');
    for (uint32_t k = 0; k < count; ++k)
      out[k] = wchar_t(m_data[m_at + 2 * k] | (m_data[m_at + 2 * k + 1] << 8));
    m_at += size_t(count) * 2;
    return out;
  }
  // A stored count of items of at least minBytes each; a negative count is none.
  size_t Count(size_t minBytes) {
    const int32_t count = int32_t(U32());
    if (!m_ok || count <= 0) return 0;
    // Dividing the bytes left avoids an overflow that multiplying the count could cause. With 20
    // bytes left and a minimum of 8, a count of 2 passes and 3 spoils the record.
    if (size_t(count) > Left() / minBytes) m_ok = false;
    return m_ok ? size_t(count) : 0;
  }

 private:
  bool Need(size_t n) {
    // A failure sticks: later reads yield zero or empty text without moving on, so a caller can
    // read several fields and test Ok() once. m_at never passes m_size, which keeps the
    // subtraction in Left() from wrapping.
    if (m_ok && n <= Left()) return true;
    m_ok = false;
    return false;
  }

  const uint8_t* m_data;
  size_t m_size;
  size_t m_at = 0;
  bool m_ok = true;
};

// An entry is two strings, a section set a name and a count: 8 bytes at least each.
constexpr size_t kMinItemBytes = 8;

// May return a partial list when the record runs short; ReadSpcRecord discards it through its last
// Ok() test. The positions and execution indexes of these entries stay 0.
std::vector<ValueFromCalcSpc> ReadEntries(RecordReader& in, size_t count) {
  std::vector<ValueFromCalcSpc> out;
  for (size_t i = 0; i < count && in.Ok(); ++i) {
    ValueFromCalcSpc var;
    var.nameColumn = in.String();
    var.nameValue = in.String();
    out.push_back(std::move(var));
  }
  return out;
}

}  // namespace

void WriteSpcRecord(CBuf& buf, const std::wstring& libStyleSpc, int32_t styleId,
                    const AllVariables& variables) {
  buf.AddByte(byte{kSpcRecordVersion});
  buf.AddString(libStyleSpc);
  buf.AddT(styleId);
  // Both counts precede the common entries, unlike a section's count, which directly precedes its
  // own entries.
  buf.AddT(int32_t(variables.commonVars.GetVarsCount()));
  buf.AddT(int32_t(variables.varsBySections.size()));
  AddEntries(buf, variables.commonVars);
  for (const CalcVariable& set : variables.varsBySections) {
    buf.AddString(set.SectionName());
    buf.AddT(int32_t(set.GetVarsCount()));
    AddEntries(buf, set);
  }
}

std::optional<AllVariables> ReadSpcRecord(const uint8_t* data, size_t size,
                                          const std::wstring& libStyleSpc, uint32_t styleId) {
  if (!data || size == 0) return std::nullopt;
  RecordReader in(data, size);
  if (in.Byte() < kSpcRecordVersion) return std::nullopt;
  const std::wstring library = in.String();
  const uint32_t style = in.U32();
  // Ok() is tested first because a failed read yields an empty name and 0, which could otherwise
  // pass for a match. The style number is written signed and compared unsigned; the bits agree, so
  // -1 still matches itself.
  if (!in.Ok() || !IsEqualStrings(library, libStyleSpc) || style != styleId) return std::nullopt;
  const size_t commonCount = in.Count(kMinItemBytes);
  const size_t sectionCount = in.Count(kMinItemBytes);
  AllVariables out;
  out.commonVars.GetVarsArray() = ReadEntries(in, commonCount);
  for (size_t s = 0; s < sectionCount && in.Ok(); ++s) {
    std::wstring name = in.String();
    const size_t count = in.Count(kMinItemBytes);
    out.varsBySections.emplace_back(ReadEntries(in, count), std::move(name));
  }
  // Damage in the last section also drops the sets read before it. Bytes left over after the last
  // section are not examined.
  if (!in.Ok()) return std::nullopt;
  return out;
}

// Names are not compared, only positions and counts. A section with three fresh entries and two
// saved ones gets two texts, and its third entry keeps what it had.
void CarryOverTexts(AllVariables& built, const AllVariables& saved) {
  auto carry = [](CalcVariable& to, const CalcVariable& from) {
    for (size_t j = 0; j < to.GetVarsCount() && j < from.GetVarsCount(); ++j)
      to.Var(j).nameValue = from.Var(j).nameValue;
  };
  if (built.commonVars.GetVarsCount() == saved.commonVars.GetVarsCount())
    carry(built.commonVars, saved.commonVars);
  if (built.varsBySections.size() == saved.varsBySections.size())
    for (size_t i = 0; i < built.varsBySections.size(); ++i)
      carry(built.varsBySections[i], saved.varsBySections[i]);
}

// ---- numbers in columns --------------------------------------------------------------------

bool HasOperatorChar(const std::wstring& text) {
  return text.find_first_of(L"*+-/=") != std::wstring::npos;
}

std::optional<double> ReadPlainNumeral(const std::wstring& text) {
  const size_t first = text.find_first_not_of(L" \t");
  if (first == std::wstring::npos) return std::nullopt;
  const size_t last = text.find_last_not_of(L" \t");
  std::string s;
  for (size_t i = first; i <= last; ++i) {
    const wchar_t c = text[i];
    if (c == L',')
      s += '.';
    else if (c < 0x80)
      s += char(c);
    else
      return std::nullopt;
  }
  // sign? (digits [. digits?] | . digits) ([eE] sign? digits)?
  size_t i = 0;
  // The grammar is checked by hand because from_chars alone would accept "inf" and "nan" and would
  // stop quietly at trailing characters. The lambda advances i and returns how many digits it
  // passed.
  auto digits = [&] {
    const size_t from = i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
    return i - from;
  };
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  size_t mantissa = digits();
  if (i < s.size() && s[i] == '.') {
    ++i;
    mantissa += digits();
  }
  // A digit on either side of the point is enough: "5." and ",5" pass, while "." and "+" fail
  // here.
  if (mantissa == 0) return std::nullopt;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    if (digits() == 0) return std::nullopt;
  }
  if (i != s.size()) return std::nullopt;
  // from_chars takes no leading plus.
  const char* begin = s.data() + (s[0] == '+' ? 1 : 0);
  double value = 0;
  const auto [end, ec] = std::from_chars(begin, s.data() + s.size(), value);
  if (end != s.data() + s.size()) return std::nullopt;
  // "1e999" satisfies the grammar but exceeds the range of a double.
  if (ec == std::errc::result_out_of_range) return std::nullopt;
  if (ec != std::errc()) return std::nullopt;
  return value;
}

std::wstring ShortestNumeral(double value) {
  // Fixed notation: the host's calculator reads plain decimal numerals, without an exponent.
  char buf[400];
  // Without a precision argument to_chars picks the fewest digits that read back exactly, so 0.1
  // gives "0.1". Fixed notation can need over 300 characters for very large or very small values,
  // hence the buffer size.
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
  if (ec != std::errc()) return L"nan";
  return std::wstring(buf, end);
}

std::optional<std::wstring> FormatColumnResult(double result, bool integerColumn) {
  if (!std::isfinite(result)) return std::nullopt;
  // Truncation goes toward zero: an integer column shows 7.9 as 7 and -7.9 as -7.
  const double whole = std::trunc(result);
  if (integerColumn) {
    // The range is tested while the value is still a double, since converting one that does not
    // fit to int32_t is undefined.
    if (whole < -2147483648.0 || whole > 2147483647.0) return std::nullopt;
    return std::to_wstring(int32_t(whole));
  }
  // Beyond 64 bits a whole value has no integer text here; the fixed form still states it.
  if (std::fabs(result - whole) < zl::tol::kWholeResult && whole >= -9223372036854775808.0 &&
      whole < 9223372036854775808.0)
    return std::to_wstring(int64_t(whole));
  // Six decimals, correctly rounded; the widest finite double takes 309 digits before them.
  char buf[400];
  // 1.25 becomes "1.250000", with a point whatever the locale.
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, result, std::chars_format::fixed, 6);
  if (ec != std::errc()) return std::nullopt;
  return std::wstring(buf, end);
}
