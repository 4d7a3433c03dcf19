/*
 * Cuts a host drawing text into the elements that are laid along a curve, and writes and reads the
 * text's binary record. Lines are taken item by item: AddTextItem splits plain text at spaces,
 * AddItem attaches the pieces to the last element, and the shared m_subItemLevel keeps a construct
 * such as a fraction in one element until it closes. The Save and Load methods of item, element
 * and record go through the fields in the same order, so a field changed on one side must be
 * changed on the other and in the minimal stored sizes. Counts read from a record are checked
 * against the unread bytes before anything is built from them.
 */
#include "TextOnCurve/Letter.h"

#include <cmath>

namespace {

// A stored bool that is not there reads as false.
void ReadFlag(CBuf& buf, bool& b) {
  b = false;
  buf.NextT(b);
}

// A stored count that is not there counts as 0, as does a negative one.
int32_t ReadCount(CBuf& buf) {
  int32_t count = 0;
  buf.NextT(count);
  return count;
}

// Whether the unread bytes can hold count stored units of at least unitSize bytes each.
bool Fits(const CBuf& buf, int32_t count, uint32_t unitSize) {
  // The product is taken in 64 bits: a stored count of 2147483647 times 40 bytes would wrap in 32
  // bits and could seem to fit.
  return count <= 0 || static_cast<uint64_t>(count) * unitSize <= buf.GetUnread();
}

bool OpensConstruct(int kind) {
  return kind == zvapi::zvTItNumerator || kind == zvapi::zvTItUpperDeviation ||
         kind == zvapi::zvTItSBase || kind == zvapi::zvTItSpecialSymbol;
}

bool ClosesConstruct(int kind) {
  return kind == zvapi::zvTItFractionEnd || kind == zvapi::zvTItDeviationEnd ||
         kind == zvapi::zvTItSEnd || kind == zvapi::zvTItSpecialSymbolEnd;
}

bool IsFontSymbol(int kind) {
  return kind == zvapi::zvTItFontSymbol || kind == zvapi::zvTItFontSymbolW;
}

}  // namespace

std::wstring UpToNul(std::wstring text) {
  if (const size_t nul = text.find(L'\0'); nul != std::wstring::npos) text.resize(nul);
  return text;
}

void ItemFont::SetFont(const zvapi::ITextFontPtr& font) {
  if (!font) return;
  m_fontName = font->GetFontName();
  m_height = font->GetHeight();
  m_widthFactor = font->GetWidthFactor();
  m_color = font->GetColor();
  m_bold = font->GetBold();
  m_italic = font->GetItalic();
  m_underline = font->GetUnderline();
}

void ItemFont::InitFont(const zvapi::ITextFontPtr& font) const {
  if (!font) return;
  font->SetFontName(m_fontName);
  font->SetHeight(m_height);
  font->SetWidthFactor(m_widthFactor);
  font->SetColor(m_color);
  font->SetBold(m_bold);
  font->SetItalic(m_italic);
  font->SetUnderline(m_underline);
}

// The numbers take 8 + 8 + 4 + 4 + 4 + 4 = 32 bytes, and the two strings bring the smallest item
// to the 40 of kMinStoredSize. A field added here changes that constant and must be read at the
// same place in LoadParam.
void ElementItem::SaveParam(CBuf& buf) const {
  buf.AddT(m_font.m_height);
  buf.AddT(m_font.m_widthFactor);
  uint32_t flags = 0;
  if (m_font.m_italic) flags |= ITALIC_ON;
  if (m_font.m_bold) flags |= BOLD_ON;
  if (m_font.m_underline) flags |= UNDERLINE_ON;
  buf.AddT(flags);
  buf.AddT(m_font.m_color);
  buf.AddString(m_font.m_fontName);
  buf.AddT(m_num);
  buf.AddT(static_cast<int32_t>(m_type));
  buf.AddString(m_text);
}

bool ElementItem::LoadParam(CBuf& buf, uint8_t) {
  buf.NextT(m_font.m_height);
  buf.NextT(m_font.m_widthFactor);
  uint32_t flags = 0;
  buf.NextT(flags);
  // The ON bit must stand alone: 64 gives italic, while 192 (64 and 128) and 0 do not.
  m_font.m_italic = (flags & (ITALIC_ON | ITALIC_OFF)) == ITALIC_ON;
  m_font.m_bold = (flags & (BOLD_ON | BOLD_OFF)) == BOLD_ON;
  m_font.m_underline = (flags & (UNDERLINE_ON | UNDERLINE_OFF)) == UNDERLINE_ON;
  buf.NextT(m_font.m_color);
  m_font.m_fontName = buf.NextString();
  buf.NextT(m_num);
  auto type = static_cast<int32_t>(m_type);
  buf.NextT(type);
  m_type = static_cast<zvapi::zvTextItemEnum>(type);
  m_text = buf.NextString();
  return std::isfinite(m_font.m_height) && std::isfinite(m_font.m_widthFactor);
}

void ElementItem::SetFont(const zvapi::ITextItemPtr& item) {
  if (!item) return;
  m_font.SetFont(zvapi::QueryPtr<zvapi::ITextFont>(item));
  m_text = UpToNul(item->GetStr());
  m_type = item->GetItemType();
  m_num = item->GetNumber();
}

void ElementItem::InitFont(const zvapi::ITextItemPtr& item) const {
  if (!item) return;
  m_font.InitFont(zvapi::QueryPtr<zvapi::ITextFont>(item));
  item->SetStr(m_text);
  item->SetItemType(m_type);
  item->SetNumber(m_num);
}

bool ElementItem::IsEmpty() const {
  return m_type == zvapi::zvTItString && m_num == 0 && m_text.empty();
}

void Element::SaveParam(CBuf& buf) const {
  buf.AddT(static_cast<int32_t>(m_items.size()));
  for (const ElementItem& item : m_items) item.SaveParam(buf);
  // Written without asking for a version, so the record around it has to carry version 2 or later:
  // LoadParam expects no style in version 1.
  buf.AddT(m_style);
}

bool Element::LoadParam(CBuf& buf, uint8_t version, bool* corrupt) {
  m_items.clear();
  const int32_t count = ReadCount(buf);
  for (int32_t i = 0; i < count; ++i) {
    // The items still to come must fit in what is left, checked before each one.
    if (!Fits(buf, count - i, ElementItem::kMinStoredSize)) {
      if (corrupt) *corrupt = true;
      return !m_items.empty();
    }
    ElementItem item;
    // An item whose sizes are no numbers would put the text nowhere: the record is refused.
    if (!item.LoadParam(buf, 0)) {
      if (corrupt) *corrupt = true;
      m_items.clear();
      return false;
    }
    m_items.push_back(std::move(item));
  }
  // A version 1 element ends after its items, hence its minimal size of 4 instead of 6; its style
  // keeps the value it had.
  if (version > 1) buf.NextT(m_style);
  return !m_items.empty();
}

// The item kind does not count here, unlike in ElementItem::IsEmpty: an element holding only a
// construct item without text or number is empty, so AddItem puts a plain copy into it and
// RemoveEmptyElements may drop it.
bool Element::IsEmpty() const {
  for (const ElementItem& item : m_items)
    if (!item.m_text.empty() || item.m_num != 0) return false;
  return true;
}

void ElementsContainer::BreakTextToElements(const zvapi::IDrawingTextPtr& text, bool clear) {
  if (clear) {
    m_elements.clear();
    // A text whose constructs do not balance must not spoil the next one.
    m_subItemLevel = 0;
    m_italic = m_bold = m_underline = false;
  }
  if (!text) return;
  const zvapi::ITextPtr formatted = zvapi::QueryPtr<zvapi::IText>(text);
  if (!formatted) return;
  for (int i = 0; i < formatted->GetCount(); ++i) AddTextLine(formatted->GetLine(i));
  // A text that ends in a space leaves an empty element behind, opened for a word that did not
  // come.
  RemoveEmptyElements();
}

void ElementsContainer::AddTextLine(const zvapi::ITextLinePtr& line) {
  if (!line) return;
  const int style = line->GetStyle();
  for (int i = 0; i < line->GetCount(); ++i) AddTextItem(line->GetItem(i), style);
}

// Inside a construct an item goes whole into the current element, spaces included. Outside, each
// space ends a word: "ab cd" adds "ab" to the current element, opens a new one and adds "cd"
// there, both with the item's font.
void ElementsContainer::AddTextItem(const zvapi::ITextItemPtr& item, int style) {
  if (!item) return;
  const int kind = item->GetItemType();
  if (OpensConstruct(kind)) ++m_subItemLevel;
  // A closing item without its opener leaves the level at 0.
  if (ClosesConstruct(kind) && m_subItemLevel > 0) --m_subItemLevel;
  const bool endItem = ClosesConstruct(kind) || IsFontSymbol(kind);

  if (const zvapi::ITextFontPtr font = zvapi::QueryPtr<zvapi::ITextFont>(item)) {
    m_italic = font->GetItalic();
    m_bold = font->GetBold();
    m_underline = font->GetUnderline();
  }
  ElementItem piece;
  piece.SetFont(item);

  if (endItem && m_subItemLevel == 0) {
    AddItem(piece, style);
    // The end item's text goes on as plain text.
    piece.m_type = zvapi::zvTItString;
  } else if (m_subItemLevel != 0) {
    AddItem(piece, style);
    return;
  }

  if (item->GetNewElement() || kind == zvapi::zvTItTab || m_elements.empty()) AddNewElement(style);

  const std::wstring whole = piece.m_text;
  std::wstring word;
  bool wordAdded = false;
  for (wchar_t c : whole) {
    if (c != L' ') {
      word += c;
      continue;
    }
    if (!word.empty()) {
      piece.m_text = word;
      AddItem(piece, style);
      word.clear();
      wordAdded = true;
    }
    AddNewElement(style);
  }
  // An item without a single word is still handed on with empty text, so that its kind or number
  // is not lost; AddItem drops it if it has neither.
  if (!wordAdded || !word.empty()) {
    piece.m_text = word;
    AddItem(piece, style);
  }
}

void ElementsContainer::AddItem(ElementItem& item, int style) {
  if (item.IsEmpty()) return;
  if (m_elements.empty()) m_elements.push_back(Element{{}, static_cast<uint16_t>(style)});
  // The tab has done its work by opening an element. The item is taken by reference, so the
  // caller's later words are plain strings too.
  if (item.m_type == zvapi::zvTItTab) item.m_type = zvapi::zvTItString;
  Element& last = m_elements.back();
  if (m_subItemLevel == 0 && !IsFontSymbol(item.m_type)) {
    last.m_items.push_back(item);
    return;
  }
  // A construct or a font symbol never opens an element: a plain copy of it comes first.
  if (last.IsEmpty()) {
    ElementItem plain = item;
    plain.m_type = zvapi::zvTItString;
    last.m_items.push_back(std::move(plain));
  }
  last.m_items.push_back(item);
}

// An empty last element is used again and keeps the style it has, so two spaces in a row, as in "a
// b", make one break and not an empty element between.
void ElementsContainer::AddNewElement(int style) {
  if (m_elements.empty() || !m_elements.back().IsEmpty())
    m_elements.push_back(Element{{}, static_cast<uint16_t>(style)});
}

void ElementsContainer::RemoveEmptyElements() {
  std::erase_if(m_elements, [](const Element& e) { return e.IsEmpty(); });
}

void ParProc::SaveParam(CBuf& buf) const {
  buf.AddT(t);
  buf.AddT(t2);
  buf.AddT(direction);
  buf.AddT(dynamic);
  buf.AddT(align);
  buf.AddT(position);
  buf.AddT(wholeCurve);
  buf.AddT(orientAngle);
  buf.AddT(angle);
  buf.AddT(shift);
  buf.AddT(transpBack);
  buf.AddT(bypass);
  buf.AddString(text);
  buf.AddString(xmlText);
  buf.AddT(static_cast<int32_t>(m_elements.m_elements.size()));
  for (const Element& e : m_elements.m_elements) e.SaveParam(buf);
}

bool ParProc::LoadParam(CBuf& buf, uint8_t version) {
  // Copied before the elements are cleared, so that a refused record gives them back as well.
  const ParProc kept = *this;
  m_elements.Clear();
  buf.NextT(t);
  buf.NextT(t2);
  ReadFlag(buf, direction);
  ReadFlag(buf, dynamic);
  buf.NextT(align);
  buf.NextT(position);
  ReadFlag(buf, wholeCurve);
  ReadFlag(buf, orientAngle);
  buf.NextT(angle);
  buf.NextT(shift);
  ReadFlag(buf, transpBack);
  ReadFlag(buf, bypass);
  text = buf.NextString();
  xmlText = buf.NextString();
  if (xmlText.empty()) xmlText = text;

  const int32_t count = ReadCount(buf);
  std::vector<Element>& elements = m_elements.m_elements;
  for (int32_t i = 0; i < count; ++i) {
    // The check covers the elements still to come: three of version 2 need 18 unread bytes before
    // the first is read and 12 before the second.
    if (!Fits(buf, count - i, Element::MinStoredSize(version))) return false;
    elements.emplace_back();
    bool corrupt = false;
    elements.back().LoadParam(buf, version, &corrupt);
    if (corrupt) {
      // The element was built in place, so the one that broke off is taken out again, even if some
      // of its items were read. An element stored without items is not corrupt and stays.
      elements.pop_back();
      return false;
    }
  }
  // A place or turn that is no number would put the text nowhere: the record is refused whole.
  for (const double v : {t, t2, angle, shift})
    if (!std::isfinite(v)) {
      *this = kept;
      return false;
    }
  return !elements.empty() && !text.empty();
}
