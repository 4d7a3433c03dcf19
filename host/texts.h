// Texts of the stand-in host: drawing texts made through a container's texts collection, their
// formatted text (lines of typed items with fonts), its plain and serialized forms, the markup
// that zvhost scripts write texts in, and the text editor that takes the driver's queued answer.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/drawing.h"
#include "host/geometry.h"
#include "host/json.h"
#include "host/object.h"
#include "zvapi/texts.h"

namespace host {

struct FontValues {
  std::wstring name = L"DejaVu Sans";
  double height = 5;
  double widthFactor = 1;
  uint32_t color = 0;
  bool bold = false, italic = false, underline = false;
  bool operator==(const FontValues&) const = default;
};

struct ItemValue {
  zvapi::zvTextItemEnum kind = zvapi::zvTItString;
  std::wstring text;
  int number = 0;
  // The item starts a word of its own.
  bool newElement = false;
  FontValues font;
  bool operator==(const ItemValue&) const = default;
};

struct LineValue {
  int style = 0;
  std::vector<ItemValue> items;
  bool operator==(const LineValue&) const = default;
};

using TextValue = std::vector<LineValue>;

// Markup: plain characters make string items, "{K:TEXT}" an item of kind K, "{/}" ends a line,
// "{{" and "}}" are braces. Items take the given font. Null for malformed markup.
std::optional<TextValue> ParseMarkup(const std::wstring& markup, const FontValues& font = {});
std::wstring ToMarkup(const TextValue& text);
// The lines' item texts, lines joined by '\n'.
std::wstring PlainText(const TextValue& text);
// One string item a '\n'-separated line, in the font.
TextValue FromPlain(const std::wstring& plain, const FontValues& font = {});
// The serialized form (see host/README.md); Deserialize gives null for a malformed one.
std::wstring Serialize(const TextValue& text);
std::optional<TextValue> Deserialize(const std::wstring& serialized);

// The box of a text in its own frame (anchor at the origin, angle 0), from the glyph outlines;
// empty for a text without ink.
geo::Box MeasureText(const TextValue& text, zvapi::zvAllocationEnum allocation);

class TextLineObject;
class TextBody;

class TextItemObject : public Object<zvapi::ITextItem, zvapi::ITextFont> {
 public:
  explicit TextItemObject(ItemValue v) : m_value(std::move(v)) {}
  zvapi::zvTextItemEnum GetItemType() override { return m_value.kind; }
  void SetItemType(zvapi::zvTextItemEnum type) override { m_value.kind = type; }
  std::wstring GetStr() override { return m_value.text; }
  void SetStr(const std::wstring& text) override { m_value.text = text; }
  int GetNumber() override { return m_value.number; }
  void SetNumber(int number) override { m_value.number = number; }
  bool GetNewElement() override { return m_value.newElement; }
  void SetNewElement(bool on) override { m_value.newElement = on; }

  std::wstring GetFontName() override { return m_value.font.name; }
  void SetFontName(const std::wstring& name) override { m_value.font.name = name; }
  double GetHeight() override { return m_value.font.height; }
  void SetHeight(double height) override;
  double GetWidthFactor() override { return m_value.font.widthFactor; }
  void SetWidthFactor(double factor) override;
  uint32_t GetColor() override { return m_value.font.color; }
  void SetColor(uint32_t color) override { m_value.font.color = color; }
  bool GetBold() override { return m_value.font.bold; }
  void SetBold(bool on) override { m_value.font.bold = on; }
  bool GetItalic() override { return m_value.font.italic; }
  void SetItalic(bool on) override { m_value.font.italic = on; }
  bool GetUnderline() override { return m_value.font.underline; }
  void SetUnderline(bool on) override { m_value.font.underline = on; }

  const ItemValue& Value() const { return m_value; }

 private:
  friend class TextLineObject;
  ItemValue m_value;
};

class TextLineObject : public Object<zvapi::ITextLine> {
 public:
  TextLineObject(int style, FontValues font) : style(style), m_font(std::move(font)) {}
  int GetStyle() override { return style; }
  void SetStyle(int s) override { style = s; }
  int GetCount() override { return static_cast<int>(m_items.size()); }
  zvapi::ITextItemPtr GetItem(int index) override;
  zvapi::ITextItemPtr AddItem() override;
  // The host's search and replace in the line (host/text_search.cpp).
  bool SearchTextLine(int startPosition, int startCoordinate, const std::wstring& pattern,
                      bool caseSensitive, bool wholeWord, int& position, int& coordinate) override;
  bool Replace(int position, int coordinate, const std::wstring& oldText,
               const std::wstring& newText, bool caseSensitive, bool wholeWord,
               int options) override;
  // The occurrence at position replaced when it stands there, unless a text that must keep a
  // character would be left empty (othersLength: the characters of its other lines).
  bool ReplaceOccurrence(int position, const std::wstring& oldText, const std::wstring& newText,
                         bool caseSensitive, bool wholeWord, std::optional<size_t> othersLength);
  int GetLineKind() override { return kind; }
  zvapi::IAPIObjectPtr GetInsertedObject() override { return inserted; }
  const std::vector<zvapi::SmartPtr<TextItemObject>>& Items() const { return m_items; }
  void Append(const ItemValue& item);
  // The items' texts joined.
  std::wstring Joined() const;
  // A whole word never starts or ends at the inner edge of a hyperlink item: the hyperlink joins
  // it to what lies outside. The first occurrence from a place, or npos.
  bool AtHyperlinkEdge(size_t position, size_t length) const;
  size_t FindWord(const std::wstring& pattern, size_t from, bool caseSensitive,
                  bool wholeWord) const;
  // Replaces length characters of the joined text at position by text, in the items they lie in.
  void Splice(size_t position, size_t length, const std::wstring& text);

  int style;
  // zvTextLineKindEnum, and the text or table inserted in the line.
  int kind = zvapi::zvTextLinePlain;
  zvapi::IAPIObjectPtr inserted;
  // Its index in its text; 0 for a line on its own.
  int coordinate = 0;

 private:
  std::vector<zvapi::SmartPtr<TextItemObject>> m_items;
  FontValues m_font;
};

// The state behind every IText of the host: live line objects that callers change in place.
class TextBody {
 public:
  TextBody() = default;
  TextBody(const TextBody&) = delete;
  TextBody& operator=(const TextBody&) = delete;
  virtual ~TextBody() = default;
  TextValue Value() const;
  // Whether the lines hold exactly this value, compared in place.
  bool HoldsValue(const TextValue& text) const;
  void Assign(const TextValue& text);

  int LineCount() const { return static_cast<int>(m_lines.size()); }
  zvapi::ITextLinePtr Line(int index);
  zvapi::ITextLinePtr NewLine();
  std::wstring Plain() const { return PlainText(Value()); }
  void SetPlain(const std::wstring& plain) { Assign(FromPlain(plain)); }
  bool RunEditor(int value);
  zvapi::ISerializerPtr Serializer();
  // The host's search and replace over the lines (host/text_search.cpp).
  bool Search(int startPosition, int startLine, const std::wstring& pattern, bool caseSensitive,
              bool wholeWord, int& position, int& line) const;
  // onward: the first occurrence at or after the place, on into later lines; else only the one
  // at it.
  bool ReplaceAt(int position, int line, const std::wstring& oldText, const std::wstring& newText,
                 bool caseSensitive, bool wholeWord, bool onward = false);
  TextLineObject* LineObject(int index) const;
  // The identity of the text object, which the serializer keeps alive.
  virtual zvapi::IAPIObject* TextIdentity() = 0;

  // A drawing text or an annotation's text refuses a replacement that would leave it without a
  // character (error 10); a table cell, a stamp cell or a line of a document may be emptied.
  bool keepsACharacter = false;

 private:
  std::vector<zvapi::SmartPtr<TextLineObject>> m_lines;
};

// IText over a TextBody, for any host object that has a formatted text.
template <class Base>
class TextOf : public Base, public TextBody {
 public:
  int GetCount() override { return LineCount(); }
  zvapi::ITextLinePtr GetLine(int index) override { return Line(index); }
  zvapi::ITextLinePtr AddLine() override { return NewLine(); }
  std::wstring GetStr() override { return Plain(); }
  void SetStr(const std::wstring& text) override { SetPlain(text); }
  bool RunTextEditor(int value) override { return RunEditor(value); }
  zvapi::ISerializerPtr GetSerializer() override { return Serializer(); }
  bool SearchText(int startPosition, int startLine, const std::wstring& pattern, bool caseSensitive,
                  bool wholeWord, int& position, int& line) override {
    return Search(startPosition, startLine, pattern, caseSensitive, wholeWord, position, line);
  }
  bool Replace(int position, int line, const std::wstring& oldText, const std::wstring& newText,
               bool caseSensitive, bool wholeWord, int options) override {
    return ReplaceAt(position, line, oldText, newText, caseSensitive, wholeWord, options != 0);
  }
  zvapi::IAPIObject* TextIdentity() override { return this->Identity(); }
};

// A formatted text that belongs to no drawing (the preview of a panel).
class FreeText : public TextOf<Object<zvapi::IText>> {};

// Where and how a text stands, beside what it says.
struct TextPlacing {
  double x = 0, y = 0, angle = 0;
  zvapi::zvAllocationEnum allocation = zvapi::zvAlLeft;
  bool transparent = true;
  bool operator==(const TextPlacing&) const = default;
};
struct TextGeometry : TextPlacing {
  TextValue text;
  bool operator==(const TextGeometry&) const = default;
};
void TransformGeometry(TextGeometry& g, const geo::Similarity& s);

class DrawingTextObject
    : public TextOf<ItemOf<TextGeometry, zvapi::zvDrText, zvapi::IDrawingText, zvapi::IText>> {
 public:
  DrawingTextObject() { keepsACharacter = true; }
  const char* KindName() const override { return "text"; }
  void WriteShown(JsonObject& out) const override;
  // The four sides of the turned box of the shown text; none for a text without ink.
  std::vector<geo::Curve> ShownCurves() const override;
  std::vector<geo::Pt> ShownPoints() const override;
  // A text is picked anywhere inside its box.
  bool Covers(geo::Pt p) const override;
  // The text's lines are compared with what is shown in place; the setters' geometry holds no
  // text of its own (the lines are the written text).
  bool HasPending() const override;
  void CommitGeometry() override;
  void DropPending() override;
  bool Update() override;

  double GetX() override { return edit.x; }
  double GetY() override { return edit.y; }
  void SetX(double x) override { edit.x = x; }
  void SetY(double y) override { edit.y = y; }
  double GetAngle() override { return edit.angle; }
  void SetAngle(double angle) override { edit.angle = geo::NormalizeAngle(angle); }
  zvapi::zvAllocationEnum GetAllocation() override { return edit.allocation; }
  void SetAllocation(zvapi::zvAllocationEnum a) override { edit.allocation = a; }
  bool GetTransparentBackground() override { return edit.transparent; }
  // A display setting: shown at once, without an update.
  void SetTransparentBackground(bool on) override { edit.transparent = shown.transparent = on; }

  // The shown text's box in its own frame (anchor at the origin, not turned).
  geo::Box LocalBox() const;

 private:
  // The last box measured, with what it was measured for (the count of updates that changed the
  // shown text, and the alignment): a box is asked for several times between changes, and
  // measuring the glyphs is the expensive part.
  struct MeasuredBox {
    uint64_t shownText;
    zvapi::zvAllocationEnum allocation;
    geo::Box box;
  };
  mutable std::optional<MeasuredBox> m_measured;
  uint64_t m_shownText = 0;
};

class DrawingTextsObject : public Object<zvapi::IDrawingTexts> {
 public:
  DrawingTextsObject(Drawing& drawing, Place place) : m_drawing(drawing), m_place(place) {}
  int GetCount() override;
  zvapi::IDrawingTextPtr GetItem(int index) override;
  zvapi::IDrawingTextPtr Add() override;

 private:
  Drawing& m_drawing;
  Place m_place;
};

}  // namespace host
