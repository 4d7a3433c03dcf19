/*
 * Holds the text of the host as plain values, lines of items with their fonts, and moves them
 * between several forms: a short markup, plain text, a strict serialized form, and the live line
 * and item objects of a text body. Markup carries just the kinds and the texts of items, while the
 * serialized form carries styles, numbers and fonts as well. MeasureText turns a value into a box,
 * which drawing texts use for their outline and for hit tests. A drawing text keeps its edited
 * state apart from the shown one; committing copies the first to the second, and measuring and
 * output read the shown one.
 */
#include "host/texts.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cwchar>
#include <sstream>

#include "host/fonts.h"
#include "host/host.h"
#include "host/journal.h"

namespace host {

namespace {

bool IsDecimal(const std::wstring& s) {
  // Nine digits at most keep the value within an int, so std::stoi cannot throw for it.
  if (s.empty() || s.size() > 9) return false;
  for (wchar_t c : s)
    if (c < L'0' || c > L'9') return false;
  return true;
}

// Plain characters join the string item they follow, never an item written as {K:TEXT}.
void AppendPlain(LineValue& line, bool& open, wchar_t c, const FontValues& font) {
  // While open is set, the line's last item is the bare string being collected, so back() is
  // valid; a braced item or a new line clears it.
  if (!open) line.items.push_back({zvapi::zvTItString, {}, 0, false, font});
  open = true;
  line.items.back().text += c;
}

}  // namespace

// Reads the markup in one pass and gives nothing at all when any part is malformed. "ab{25:x}{/}c"
// becomes two lines: a string "ab" and an item of kind 25 with "x", then a string "c". Empty
// markup gives one line without items.
std::optional<TextValue> ParseMarkup(const std::wstring& markup, const FontValues& font) {
  TextValue text(1);
  bool open = false;
  for (size_t i = 0; i < markup.size(); ++i) {
    const wchar_t c = markup[i];
    const wchar_t next = i + 1 < markup.size() ? markup[i + 1] : 0;
    if (c == L'}') {
      // Outside an item a closing brace must be doubled.
      if (next != L'}') return std::nullopt;
      AppendPlain(text.back(), open, L'}', font);
      ++i;
      continue;
    }
    if (c != L'{') {
      AppendPlain(text.back(), open, c, font);
      continue;
    }
    if (next == L'{') {
      AppendPlain(text.back(), open, L'{', font);
      ++i;
      continue;
    }
    // The line break has to be tried before the item form, which would refuse the slash as a kind.
    if (markup.compare(i, 3, L"{/}") == 0) {
      text.emplace_back();
      open = false;
      i += 2;
      continue;
    }
    // The text up to the first colon must be the kind's digits alone, so "{:x}" and "{a:x}" are
    // refused.
    const size_t colon = markup.find(L':', i + 1);
    if (colon == std::wstring::npos || !IsDecimal(markup.substr(i + 1, colon - i - 1)))
      return std::nullopt;
    ItemValue item{
        static_cast<zvapi::zvTextItemEnum>(std::stoi(markup.substr(i + 1, colon - i - 1))),
        {},
        0,
        false,
        font};
    size_t j = colon + 1;
    for (;; ++j) {
      if (j >= markup.size()) return std::nullopt;
      const wchar_t d = markup[j];
      const wchar_t after = j + 1 < markup.size() ? markup[j + 1] : 0;
      // The doubled brace is tested before the single one, so the first brace left unpaired closes
      // the item: "{25:a}}}" holds the text "a}".
      if ((d == L'{' || d == L'}') && after == d) {
        item.text += d;
        ++j;
      } else if (d == L'}') {
        break;
      } else if (d == L'{') {
        return std::nullopt;
      } else {
        item.text += d;
      }
    }
    text.back().items.push_back(std::move(item));
    open = false;
    // Leaves i on the closing brace; the loop's own step moves past it.
    i = j;
  }
  return text;
}

// Writes kinds and texts only: fonts, item numbers, element flags and line styles are lost. A text
// without lines and one with a single empty line both give an empty string.
std::wstring ToMarkup(const TextValue& text) {
  auto escaped = [](const std::wstring& s) {
    std::wstring out;
    for (wchar_t c : s) {
      if (c == L'{' || c == L'}') out += c;
      out += c;
    }
    return out;
  };
  std::wstring out;
  for (size_t l = 0; l < text.size(); ++l) {
    if (l) out += L"{/}";
    bool afterString = false, afterBraced = false;
    for (const ItemValue& item : text[l].items) {
      // A string item keeps braces of its own where bare text would run into the item before it,
      // would be empty, or would start with a brace that reads as part of the closing one: so the
      // markup parses back to the same items.
      const bool bare = item.kind == zvapi::zvTItString && !afterString && !item.text.empty() &&
                        !(afterBraced && item.text[0] == L'}');
      // Of two string items in a row the first is written bare and the second in braces; bare,
      // they would be read back as one item.
      afterString = bare;
      afterBraced = !bare;
      if (bare)
        out += escaped(item.text);
      else
        out +=
            L"{" + std::to_wstring(static_cast<int>(item.kind)) + L":" + escaped(item.text) + L"}";
    }
  }
  return out;
}

std::wstring PlainText(const TextValue& text) {
  std::wstring out;
  for (size_t l = 0; l < text.size(); ++l) {
    if (l) out += L'\n';
    for (const ItemValue& item : text[l].items) out += item.text;
  }
  return out;
}

// Gives at least one line, and one string item in each, even if empty: "a\n" becomes a line with
// "a" and a line with an empty item.
TextValue FromPlain(const std::wstring& plain, const FontValues& font) {
  TextValue text;
  size_t start = 0;
  for (;;) {
    // On the last line end is npos; the count end - start is then still larger than what is left,
    // and substr stops at the end of the string.
    const size_t end = plain.find(L'\n', start);
    LineValue line;
    line.items.push_back({zvapi::zvTItString, plain.substr(start, end - start), 0, false, font});
    text.push_back(std::move(line));
    if (end == std::wstring::npos) break;
    start = end + 1;
  }
  return text;
}

// ---- serialized form --------------------------------------------------------------------------

namespace {

constexpr const wchar_t* kSerialHeader = L"ZVTEXT 1";

std::wstring Quote(const std::wstring& s) {
  std::wstring out = L"\"";
  for (wchar_t c : s) {
    if (c == L'"' || c == L'\\') {
      out += L'\\';
      out += c;
    } else if (c >= 0x20 && c < 0x7F) {
      out += c;
    } else {
      wchar_t buf[16];
      std::swprintf(buf, 16, L"\\u%X;", static_cast<unsigned>(c));
      out += buf;
    }
  }
  return out + L"\"";
}

// Seventeen significant digits are enough for a finite double to be read back as the same value.
std::wstring Number(double v) {
  wchar_t buf[40];
  std::swprintf(buf, 40, L"%.17g", v);
  return buf;
}

// Reads the fields of one serialized line, strictly.
class FieldReader {
 public:
  // Keeps a reference to the line, which must outlive the reader.
  explicit FieldReader(const std::wstring& line) : m_s(line) {}
  bool Word(std::wstring& out) {
    SkipSpace();
    const size_t start = m_at;
    while (m_at < m_s.size() && m_s[m_at] != L' ') ++m_at;
    out = m_s.substr(start, m_at - start);
    return !out.empty();
  }
  bool Int(long long& v, long long lo, long long hi) {
    std::wstring w;
    if (!Word(w)) return false;
    size_t i = (w[0] == L'-') ? 1 : 0;
    // Refuses a lone minus sign. Twelve characters hold every 32-bit value, signed or unsigned,
    // and cannot overflow the long long before the range is checked.
    if (i == w.size() || w.size() > 12) return false;
    for (; i < w.size(); ++i)
      if (w[i] < L'0' || w[i] > L'9') return false;
    v = std::stoll(w);
    return v >= lo && v <= hi;
  }
  bool Real(double& v) {
    std::wstring w;
    if (!Word(w)) return false;
    // wcstod would also take words such as "inf" and "nan" or hexadecimal numbers; this filter
    // keeps them out. A value too large, such as 1e999, is caught by isfinite below.
    for (wchar_t c : w)
      if (!((c >= L'0' && c <= L'9') || c == L'-' || c == L'+' || c == L'.' || c == L'e'))
        return false;
    wchar_t* end = nullptr;
    v = std::wcstod(w.c_str(), &end);
    return end == w.c_str() + w.size() && std::isfinite(v);
  }
  // Undoes Quote. Spaces inside the quotes belong to the text, and a line that ends before the
  // closing quote is refused.
  bool Quoted(std::wstring& out) {
    SkipSpace();
    if (m_at >= m_s.size() || m_s[m_at] != L'"') return false;
    ++m_at;
    out.clear();
    while (m_at < m_s.size()) {
      const wchar_t c = m_s[m_at++];
      if (c == L'"') return true;
      if (c != L'\\') {
        out += c;
        continue;
      }
      if (m_at >= m_s.size()) return false;
      const wchar_t e = m_s[m_at++];
      if (e == L'"' || e == L'\\') {
        out += e;
      } else if (e == L'u') {
        const size_t semi = m_s.find(L';', m_at);
        // One to eight digits: the code then fits 32 bits, so it cannot overflow before the limit
        // below is checked.
        if (semi == std::wstring::npos || semi == m_at || semi - m_at > 8) return false;
        unsigned long code = 0;
        for (size_t k = m_at; k < semi; ++k) {
          const wchar_t h = m_s[k];
          // Only capital hexadecimal digits count, as Quote writes them.
          const int d = (h >= L'0' && h <= L'9')   ? h - L'0'
                        : (h >= L'A' && h <= L'F') ? h - L'A' + 10
                                                   : -1;
          if (d < 0) return false;
          code = code * 16 + static_cast<unsigned long>(d);
        }
        if (code > 0x10FFFF) return false;
        out += static_cast<wchar_t>(code);
        m_at = semi + 1;
      } else {
        return false;
      }
    }
    return false;
  }
  bool AtEnd() {
    SkipSpace();
    return m_at == m_s.size();
  }

 private:
  void SkipSpace() {
    while (m_at < m_s.size() && m_s[m_at] == L' ') ++m_at;
  }
  const std::wstring& m_s;
  size_t m_at = 0;
};

}  // namespace

std::wstring Serialize(const TextValue& text) {
  std::wstring out = kSerialHeader;
  for (const LineValue& line : text) {
    out += L"\nL " + std::to_wstring(line.style);
    for (const ItemValue& item : line.items) {
      const FontValues& f = item.font;
      out += L"\nI " + std::to_wstring(static_cast<int>(item.kind)) + L' ' +
             std::to_wstring(item.number) + L' ' + (item.newElement ? L"1 " : L"0 ") +
             std::to_wstring(f.color) + L' ' + (f.bold ? L"1 " : L"0 ") +
             (f.italic ? L"1 " : L"0 ") + (f.underline ? L"1 " : L"0 ") + Number(f.height) + L' ' +
             Number(f.widthFactor) + L' ' + Quote(f.name) + L' ' + Quote(item.text);
    }
  }
  return out;
}

// Takes all or nothing: a wrong header, an unknown tag, an empty line, a field out of range or
// anything left over at the end of a line refuses the whole string. The header alone gives a text
// without lines.
std::optional<TextValue> Deserialize(const std::wstring& serialized) {
  std::wistringstream in(serialized);
  std::wstring line;
  if (!std::getline(in, line) || line != kSerialHeader) return std::nullopt;
  TextValue text;
  while (std::getline(in, line)) {
    FieldReader r(line);
    std::wstring tag;
    if (!r.Word(tag)) return std::nullopt;
    long long v = 0;
    if (tag == L"L") {
      if (!r.Int(v, INT32_MIN, INT32_MAX) || !r.AtEnd()) return std::nullopt;
      text.push_back({static_cast<int>(v), {}});
      continue;
    }
    // An item goes into the line last opened, so one before the first L line has no place.
    if (tag != L"I" || text.empty()) return std::nullopt;
    ItemValue item;
    long long number = 0, flag = 0, color = 0, b = 0, it = 0, u = 0;
    // The conditions run from left to right and each takes the next field off the line, so their
    // order is the order of the format.
    if (!r.Int(v, INT32_MIN, INT32_MAX) || !r.Int(number, INT32_MIN, INT32_MAX) ||
        !r.Int(flag, 0, 1) || !r.Int(color, 0, UINT32_MAX) || !r.Int(b, 0, 1) || !r.Int(it, 0, 1) ||
        !r.Int(u, 0, 1) || !r.Real(item.font.height) || !r.Real(item.font.widthFactor) ||
        !r.Quoted(item.font.name) || !r.Quoted(item.text) || !r.AtEnd())
      return std::nullopt;
    item.kind = static_cast<zvapi::zvTextItemEnum>(v);
    item.number = static_cast<int>(number);
    item.newElement = flag == 1;
    item.font.color = static_cast<uint32_t>(color);
    item.font.bold = b == 1;
    item.font.italic = it == 1;
    item.font.underline = u == 1;
    text.back().items.push_back(std::move(item));
  }
  return text;
}

// ---- metrics ----------------------------------------------------------------------------------

geo::Box MeasureText(const TextValue& text, zvapi::zvAllocationEnum allocation) {
  geo::Box box;
  // The first baseline lies at 0 and later ones below it, so y falls from line to line.
  double baseline = 0;
  double lastHeight = FontValues{}.height;
  for (size_t l = 0; l < text.size(); ++l) {
    const LineValue& line = text[l];
    double lineHeight = 0;
    for (const ItemValue& item : line.items) lineHeight = std::max(lineHeight, item.font.height);
    // A line without items has no height of its own and takes that of the line before, or the
    // default font's at the start. After a line of height 5, an empty one moves the baseline down
    // by LineHeight(5).
    if (lineHeight <= 0) lineHeight = lastHeight;
    if (l) baseline -= LineHeight(lineHeight);
    lastHeight = lineHeight;

    double pen = 0;
    geo::Box ink;
    for (const ItemValue& item : line.items) {
      const RunMetrics run = MeasureRun(
          item.text, {item.font.height, item.font.widthFactor, item.font.bold, item.font.italic});
      // A run without ink still moves the pen but does not widen the box.
      if (run.inked) {
        ink.Add(geo::Pt{pen + run.left, baseline + run.bottom});
        ink.Add(geo::Pt{pen + run.right, baseline + run.top});
      }
      pen += run.advance;
    }
    // Such a line adds nothing to the box, yet its baseline step has already been taken and keeps
    // the lines below in place.
    if (ink.empty) continue;
    // Lines are aligned by their whole advance, not by their ink. With an advance of 30, a centred
    // line runs from -15 to 15 and a right-aligned one from -30 to 0.
    const double shift = allocation == zvapi::zvAlCentre  ? -pen / 2
                         : allocation == zvapi::zvAlRight ? -pen
                                                          : 0;
    ink.left += shift;
    ink.right += shift;
    box.Add(ink);
  }
  return box;
}

// ---- host objects -----------------------------------------------------------------------------

void TextItemObject::SetHeight(double height) {
  // A height that is zero, negative or not finite is ignored and the old one stays.
  if (std::isfinite(height) && height > 0) m_value.font.height = height;
}

void TextItemObject::SetWidthFactor(double factor) {
  if (std::isfinite(factor) && factor > 0) m_value.font.widthFactor = factor;
}

zvapi::ITextItemPtr TextLineObject::GetItem(int index) {
  if (index < 0 || index >= GetCount()) return nullptr;
  return zvapi::ITextItemPtr(m_items[static_cast<size_t>(index)].get());
}

zvapi::ITextItemPtr TextLineObject::AddItem() {
  // The new item starts empty, in the line's font.
  Append(ItemValue{zvapi::zvTItString, {}, 0, false, m_font});
  return zvapi::ITextItemPtr(m_items.back().get());
}

void TextLineObject::Append(const ItemValue& item) {
  m_items.push_back(Make<TextItemObject>(item));
}

TextValue TextBody::Value() const {
  TextValue text;
  for (const auto& line : m_lines) {
    LineValue value{line->style, {}};
    for (const auto& item : line->Items()) value.items.push_back(item->Value());
    text.push_back(std::move(value));
  }
  return text;
}

// Compares the live lines with a value in place, without building a second value. The counts are
// compared first, so the indexes below are valid in both.
bool TextBody::HoldsValue(const TextValue& text) const {
  if (text.size() != m_lines.size()) return false;
  for (size_t l = 0; l < text.size(); ++l) {
    const TextLineObject& line = *m_lines[l];
    const LineValue& value = text[l];
    if (line.style != value.style || line.Items().size() != value.items.size()) return false;
    for (size_t i = 0; i < value.items.size(); ++i)
      if (!(line.Items()[i]->Value() == value.items[i])) return false;
  }
  return true;
}

// Builds new line objects in place of the old ones, so a line fetched earlier no longer belongs to
// this text.
void TextBody::Assign(const TextValue& text) {
  m_lines.clear();
  for (const LineValue& value : text) {
    auto line = Make<TextLineObject>(value.style, FontValues{});
    for (const ItemValue& item : value.items) line->Append(item);
    // Read before the line is added, so the first line gets coordinate 0.
    line->coordinate = static_cast<int>(m_lines.size());
    m_lines.push_back(line);
  }
}

zvapi::ITextLinePtr TextBody::Line(int index) {
  if (index < 0 || index >= LineCount()) return nullptr;
  return zvapi::ITextLinePtr(m_lines[static_cast<size_t>(index)].get());
}

zvapi::ITextLinePtr TextBody::NewLine() {
  m_lines.push_back(Make<TextLineObject>(0, FontValues{}));
  m_lines.back()->coordinate = static_cast<int>(m_lines.size()) - 1;
  return zvapi::ITextLinePtr(m_lines.back().get());
}

// Plays the editor with the next answer queued in the host. Without an answer, or with malformed
// markup, the text stays as it was and the result is false; a malformed answer is still taken off
// the queue.
bool TextBody::RunEditor(int value) {
  const std::wstring before = ToMarkup(Value());
  Host* host = Host::Current();
  std::optional<std::wstring> answer;
  if (host && !host->textEditorAnswers.empty()) {
    answer = host->textEditorAnswers.front();
    host->textEditorAnswers.pop_front();
  }
  std::optional<TextValue> edited;
  if (answer) edited = ParseMarkup(*answer);
  if (edited) Assign(*edited);
  // The journal gets an entry whether or not the edit succeeded; "after" is read once the new text
  // is in place.
  if (host)
    host->journal.Add(JournalEntry("texteditor")
                          .Set("value", value)
                          .Set("before", before)
                          .Set("after", ToMarkup(Value()))
                          .Set("answer", edited.has_value()));
  return edited.has_value();
}

namespace {

class SerializerObject : public Object<zvapi::ISerializer> {
 public:
  SerializerObject(TextBody& body, zvapi::IAPIObject* identity) : m_body(body), m_keep(identity) {}
  bool Load(const std::wstring& serialized) override {
    // The string is parsed in full before the body is touched, so a refused one leaves the old
    // text in place.
    const std::optional<TextValue> text = Deserialize(serialized);
    if (!text) return false;
    m_body.Assign(*text);
    return true;
  }
  std::wstring Save() override { return Serialize(m_body.Value()); }

 private:
  // A plain reference, which keeps nothing alive; m_keep holds the identity object for as long as
  // the serializer exists.
  TextBody& m_body;
  zvapi::IAPIObjectPtr m_keep;
};

}  // namespace

zvapi::ISerializerPtr TextBody::Serializer() {
  // The result is null when the host's faults make this call fail.
  if (Host* host = Host::Current(); host && host->faults.Fails("Serializer")) return nullptr;
  return zvapi::ISerializerPtr(new SerializerObject(*this, TextIdentity()));
}

// ---- drawing texts ----------------------------------------------------------------------------

void TransformGeometry(TextGeometry& g, const geo::Similarity& s) {
  // The angle is mirrored before the turn is added: 30 degrees under a mirror with a turn of 10
  // gives 180 - 30 + 10 = 160, and without the mirror 40.
  const geo::Pt p = geo::Apply(s, {g.x, g.y});
  g.x = p.x;
  g.y = p.y;
  // A text is never mirrored: a mirror reflects the direction of its baseline.
  g.angle = geo::NormalizeAngle((s.mirror ? 180.0 - g.angle : g.angle) + s.angle);
}

bool DrawingTextObject::HasPending() const {
  // Bound as TextPlacing so that the comparison covers the placing alone; style, layer and text
  // are compared on their own.
  const TextPlacing &written = edit, &drawn = shown;
  return written != drawn || style != shownStyle || layer != shownLayer || !HoldsValue(shown.text);
}

void DrawingTextObject::CommitGeometry() {
  // The cast limits the copy to the placing part, leaving the shown text for the comparison below.
  static_cast<TextPlacing&>(shown) = edit;
  // The counter moves only when the text has really changed, since LocalBox measures again
  // whenever it differs.
  if (!HoldsValue(shown.text)) {
    shown.text = Value();
    ++m_shownText;
  }
}

void DrawingTextObject::DropPending() {
  DrawingItem::DropPending();
  static_cast<TextPlacing&>(edit) = shown;
}

bool DrawingTextObject::Update() {
  // Fails before anything is committed, so the edits stay pending.
  if (Host* host = Host::Current(); host && host->faults.Fails("TextUpdate")) return false;
  return ItemOf::Update();
}

// The box in the text's own frame, before it is moved or turned. It is kept until the shown text
// or its allocation changes, so moving or turning a text does not measure it again.
geo::Box DrawingTextObject::LocalBox() const {
  if (!m_measured || m_measured->allocation != shown.allocation ||
      m_measured->shownText != m_shownText)
    m_measured =
        MeasuredBox{m_shownText, shown.allocation, MeasureText(shown.text, shown.allocation)};
  return m_measured->box;
}

std::vector<geo::Curve> DrawingTextObject::ShownCurves() const {
  const geo::Box box = LocalBox();
  if (box.empty) return {};
  const Placement at{shown.x, shown.y, shown.angle, 1, false};
  // The corners run round the box from the bottom left, so joining each to the next, and the last
  // to the first, closes the outline.
  const geo::Pt corners[4] = {
      geo::Apply(at, {box.left, box.bottom}), geo::Apply(at, {box.right, box.bottom}),
      geo::Apply(at, {box.right, box.top}), geo::Apply(at, {box.left, box.top})};
  std::vector<geo::Curve> sides;
  for (int i = 0; i < 4; ++i) sides.push_back(geo::Segment{corners[i], corners[(i + 1) % 4]});
  return sides;
}

bool DrawingTextObject::Covers(geo::Pt p) const {
  const geo::Box box = LocalBox();
  if (box.empty) return false;
  // Brings the point into the text's frame instead of turning the box, so plain comparisons are
  // enough; the border counts as covered.
  const geo::Pt local = geo::Invert(Placement{shown.x, shown.y, shown.angle, 1, false}, p);
  return local.x >= box.left && local.x <= box.right && local.y >= box.bottom && local.y <= box.top;
}

std::vector<geo::Pt> DrawingTextObject::ShownPoints() const {
  // A text without ink has no outline, so its insertion point stands for it; otherwise ShownCurves
  // gives the sides.
  if (!LocalBox().empty) return {};
  return {{shown.x, shown.y}};
}

void DrawingTextObject::WriteShown(JsonObject& out) const {
  out.Set("x", shown.x).Set("y", shown.y).Set("angle", shown.angle);
  // The height reported is that of the first line's first item, or the default font's when there
  // is none.
  double height = FontValues{}.height;
  if (!shown.text.empty() && !shown.text.front().items.empty())
    height = shown.text.front().items.front().font.height;
  out.Set("height", height).Set("text", PlainText(shown.text)).Set("markup", ToMarkup(shown.text));
  out.Set("align", static_cast<int>(shown.allocation)).Set("transparent", shown.transparent);
  std::string fonts = "[";
  for (const LineValue& line : shown.text) {
    for (const ItemValue& item : line.items) {
      // The opening bracket is one character, so a longer string already holds an entry and needs
      // a comma.
      if (fonts.size() > 1) fonts += ',';
      JsonObject f;
      f.Set("font", item.font.name)
          .Set("height", item.font.height)
          .Set("widthFactor", item.font.widthFactor)
          .Set("color", static_cast<int64_t>(item.font.color))
          .Set("bold", item.font.bold)
          .Set("italic", item.font.italic)
          .Set("underline", item.font.underline)
          .Set("start", item.newElement);
      fonts += f.ToJson();
    }
  }
  out.Set("fonts", Raw{fonts + "]"});
}

int DrawingTextsObject::GetCount() {
  return static_cast<int>(m_drawing.ObjectsAt(m_place, {zvapi::zvDrText}).size());
}

zvapi::IDrawingTextPtr DrawingTextsObject::GetItem(int index) {
  // The drawing is asked anew on each call, so an index is good only while the texts at this place
  // stay the same.
  const auto texts = m_drawing.ObjectsAt(m_place, {zvapi::zvDrText});
  if (index < 0 || index >= static_cast<int>(texts.size())) return nullptr;
  return zvapi::QueryPtr<zvapi::IDrawingText>(texts[static_cast<size_t>(index)]);
}

zvapi::IDrawingTextPtr DrawingTextsObject::Add() {
  // A new text has no lines yet.
  auto text = m_drawing.Create<DrawingTextObject>(m_place);
  return zvapi::IDrawingTextPtr(text.get());
}

}  // namespace host
