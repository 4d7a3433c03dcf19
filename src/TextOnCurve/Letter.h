// The parameter record of a text on curve and its text elements: the words that the layout places
// and turns one by one along the curve, each made of items with their own font, kind and number.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Macro.h"
#include "zvapi/texts.h"

struct ItemFont {
  std::wstring m_fontName = L"GOST type A";
  double m_height = 5.0;
  double m_widthFactor = 1.0;
  uint32_t m_color = 0;
  bool m_bold = false;
  bool m_italic = false;
  bool m_underline = false;

  void SetFont(const zvapi::ITextFontPtr& font);
  void InitFont(const zvapi::ITextFontPtr& font) const;
  bool operator==(const ItemFont&) const = default;
};

// Style flags of a stored item. Only the ON flags are written; an OFF flag beside its ON flag
// reads as off.
enum : uint32_t {
  ITALIC_ON = 64,
  ITALIC_OFF = 128,
  BOLD_ON = 256,
  BOLD_OFF = 512,
  UNDERLINE_ON = 1024,
  UNDERLINE_OFF = 2048,
  NEW_LINE = 4096,
};

// A text on curve holds no NUL: its text ends at the first one, as its stored record keeps it,
// so that the text placed, stored and redrawn is one and the same.
std::wstring UpToNul(std::wstring text);

class ElementItem {
 public:
  zvapi::zvTextItemEnum m_type = zvapi::zvTItString;
  ItemFont m_font;
  std::wstring m_text;
  int32_t m_num = 0;

  void SaveParam(CBuf& buf) const;
  bool LoadParam(CBuf& buf, uint8_t unused);
  void SetFont(const zvapi::ITextItemPtr& item);
  void InitFont(const zvapi::ITextItemPtr& item) const;
  bool IsEmpty() const;
  bool operator==(const ElementItem&) const = default;

  // Bytes of an item whose font name and text are empty.
  static constexpr uint32_t kMinStoredSize = 40;
};

class Element {
 public:
  std::vector<ElementItem> m_items;
  uint16_t m_style = 0;

  void SaveParam(CBuf& buf) const;
  // True when the element holds an item. Items that the remaining bytes cannot hold set corrupt
  // (when given) and are not read; the items before them stay.
  bool LoadParam(CBuf& buf, uint8_t version, bool* corrupt = nullptr);
  // Makes the drawing text of the element in the active view (see ToC.cpp).
  zvapi::IDrawingTextPtr Draw(double x, double y, double angle, bool transpBack) const;
  bool IsEmpty() const;
  bool operator==(const Element&) const = default;

  // Bytes of an element without items, by record version.
  static constexpr uint32_t MinStoredSize(uint8_t version) { return version > 1 ? 6 : 4; }
};

class ElementsContainer {
 public:
  std::vector<Element> m_elements;
  int32_t m_subItemLevel = 0;
  bool m_italic = false;
  bool m_bold = false;
  bool m_underline = false;

  // A host drawing text (may be null) into elements; clear starts afresh, at construct level 0
  // with the style flags cleared.
  void BreakTextToElements(const zvapi::IDrawingTextPtr& text, bool clear);
  void AddTextLine(const zvapi::ITextLinePtr& line);
  void AddTextItem(const zvapi::ITextItemPtr& item, int style);
  void AddItem(ElementItem& item, int style);
  void AddNewElement(int style);
  void RemoveEmptyElements();
  void Clear() { m_elements.clear(); }
};

struct ParProc {
  std::wstring text;
  std::wstring xmlText;
  double t = 0.0;
  double t2 = 0.0;
  double angle = 0.0;
  double shift = 0.0;
  int16_t align = 0;
  int16_t position = 0;
  bool wholeCurve = true;
  bool orientAngle = false;
  bool direction = false;
  bool dynamic = false;
  // The host's default for new texts: the command object sets it when it is made.
  bool transpBack = false;
  bool bypass = true;
  ElementsContainer m_elements;

  // The record body, from t on; the storage writes the version byte before it.
  void SaveParam(CBuf& buf) const;
  // True only when an element was read and the text is not empty. A count that the remaining
  // bytes cannot hold ends the reading as corrupt: what was read before it stays, the answer is
  // false.
  bool LoadParam(CBuf& buf, uint8_t version);
  // The host's default for new drawing texts; false without an active view (see ToC.cpp).
  bool GetCurrentTransparentBackground() const;
};
