// Texts: drawing texts made through a container's texts collection, their formatted text of lines
// of typed items, item fonts and the text's serialized form.
#pragma once

#include <cstdint>
#include <string>

#include "zvapi/core.h"

namespace zvapi {

// Kinds of the items of a text line. Multi-item constructs open with one kind and close with its
// end kind (a numerator ... fraction end, an upper deviation ... deviation end, ...).
// Stored and exchanged as 32-bit numbers, so any value is one of its values.
enum zvTextItemEnum : int32_t {
  zvTItString = 0,
  zvTItNumerator = 1,
  zvTItDenominator = 2,
  zvTItFractionEnd = 3,
  zvTItUpperDeviation = 4,
  zvTItLowerDeviation = 5,
  zvTItDeviationEnd = 6,
  zvTItSBase = 7,
  zvTItSUpperIndex = 8,
  zvTItSLowerIndex = 9,
  zvTItSEnd = 16,
  zvTItSpecialSymbol = 17,
  zvTItSpecialSymbolEnd = 18,
  zvTItSpecialSymbolNext = 19,
  zvTItSpecialSymbolDown = 20,
  zvTItSpecialSymbolRight = 21,
  zvTItTab = 22,
  zvTItFontSymbol = 23,
  zvTItSeparator = 24,
  zvTItHyperTextEnd = 25,
  zvTItHyperText = 8192,
  zvTItFontSymbolW = 8215,
};

// Where a drawing text's lines lie about its anchor.
enum zvAllocationEnum : int32_t {
  zvAlLeft = 0,
  zvAlCentre = 1,
  zvAlRight = 2,
};

// The font of a text item.
struct ITextFont : IAPIObject {
  ZV_INTERFACE_ID(L"6C1E4A92-7B3D-4F05-9A8E-2D5F0C7B1E34");
  virtual std::wstring GetFontName() = 0;
  virtual void SetFontName(const std::wstring& name) = 0;
  // Capital height in drawing units.
  virtual double GetHeight() = 0;
  virtual void SetHeight(double height) = 0;
  virtual double GetWidthFactor() = 0;
  virtual void SetWidthFactor(double factor) = 0;
  virtual uint32_t GetColor() = 0;
  virtual void SetColor(uint32_t color) = 0;
  virtual bool GetBold() = 0;
  virtual void SetBold(bool on) = 0;
  virtual bool GetItalic() = 0;
  virtual void SetItalic(bool on) = 0;
  virtual bool GetUnderline() = 0;
  virtual void SetUnderline(bool on) = 0;
};
using ITextFontPtr = SmartPtr<ITextFont>;

// One item of a text line; its font is its ITextFont.
struct ITextItem : IAPIObject {
  ZV_INTERFACE_ID(L"A04F7D1B-5E92-4C68-B3A7-81E6C2D95F0A");
  virtual zvTextItemEnum GetItemType() = 0;
  virtual void SetItemType(zvTextItemEnum type) = 0;
  virtual std::wstring GetStr() = 0;
  virtual void SetStr(const std::wstring& text) = 0;
  virtual int GetNumber() = 0;
  virtual void SetNumber(int number) = 0;
  // The item starts a new word of its own, whatever precedes it.
  virtual bool GetNewElement() = 0;
  virtual void SetNewElement(bool on) = 0;
};
using ITextItemPtr = SmartPtr<ITextItem>;

// Kinds of the lines of a text document's text.
enum zvTextLineKindEnum {
  zvTextLinePlain = 0,
  zvTextLineInsertedText = 2,
  zvTextLineInsertedTable = 5,
};

struct ITextLine : IAPIObject {
  ZV_INTERFACE_ID(L"3D8B52E7-1C4A-49F6-8E0D-B7A1F536C2E9");
  virtual int GetStyle() = 0;
  virtual void SetStyle(int style) = 0;
  virtual int GetCount() = 0;
  virtual ITextItemPtr GetItem(int index) = 0;
  // A new string item at the end, in the text's default font.
  virtual ITextItemPtr AddItem() = 0;
  // The host's search in the line's joined item texts: the first occurrence at or after
  // startPosition, its position and the line's coordinate (its index in its text, 0 for a line on
  // its own). startCoordinate is the coordinate an earlier answer gave.
  virtual bool SearchTextLine(int startPosition, int startCoordinate, const std::wstring& pattern,
                              bool caseSensitive, bool wholeWord, int& position,
                              int& coordinate) = 0;
  // Replaces the occurrence of oldText at a place a search answered; false when it is not there.
  virtual bool Replace(int position, int coordinate, const std::wstring& oldText,
                       const std::wstring& newText, bool caseSensitive, bool wholeWord,
                       int options) = 0;
  // zvTextLineKindEnum; a line holding an inserted object has no items of its own.
  virtual int GetLineKind() = 0;
  // The text or table inserted in the line; null for a plain line.
  virtual IAPIObjectPtr GetInsertedObject() = 0;
};
using ITextLinePtr = SmartPtr<ITextLine>;

// The serialized form of a formatted text, in the host's own notation.
struct ISerializer : IAPIObject {
  ZV_INTERFACE_ID(L"E7925B3C-0A4D-4E81-96F2-C3B8D1A07E65");
  // Replaces the text by the serialized one; false, the text unchanged, for a malformed form.
  virtual bool Load(const std::wstring& serialized) = 0;
  virtual std::wstring Save() = 0;
};
using ISerializerPtr = SmartPtr<ISerializer>;

// A formatted text: lines of items.
struct IText : IAPIObject {
  ZV_INTERFACE_ID(L"5F1C8E36-D2A7-4B94-A0E3-6B9D4C17F28A");
  virtual int GetCount() = 0;
  virtual ITextLinePtr GetLine(int index) = 0;
  virtual ITextLinePtr AddLine() = 0;
  // Plain text: the lines' item texts, lines joined by '\n'. Setting it makes one string item a
  // line in the default font.
  virtual std::wstring GetStr() = 0;
  virtual void SetStr(const std::wstring& text) = 0;
  // Runs the host's text editor on the text; true when the user confirmed the edit. value is the
  // one the application hands out for it (IApplication::GetTextEditorValue).
  virtual bool RunTextEditor(int value) = 0;
  // Null when the text has no serialized form.
  virtual ISerializerPtr GetSerializer() = 0;
  // The host's search: the first occurrence of pattern at or after startPosition of line
  // startLine, on into later lines; its position in its line and the line's index.
  virtual bool SearchText(int startPosition, int startLine, const std::wstring& pattern,
                          bool caseSensitive, bool wholeWord, int& position, int& line) = 0;
  // Replaces the occurrence of oldText at a place a search answered; false when it is not there.
  virtual bool Replace(int position, int line, const std::wstring& oldText,
                       const std::wstring& newText, bool caseSensitive, bool wholeWord,
                       int options) = 0;
};
using ITextPtr = SmartPtr<IText>;

// A text object of a drawing; its formatted text is its IText. New texts are in the host's default
// font, which GetTransparentBackground's default goes with.
struct IDrawingText : IAPIObject {
  ZV_INTERFACE_ID(L"B2A69F04-8C15-4D7E-A3B6-0E4C9D2F5A81");
  // Anchor: on the baseline of the first line.
  virtual double GetX() = 0;
  virtual double GetY() = 0;
  virtual void SetX(double x) = 0;
  virtual void SetY(double y) = 0;
  virtual double GetAngle() = 0;
  virtual void SetAngle(double angle) = 0;
  virtual zvAllocationEnum GetAllocation() = 0;
  virtual void SetAllocation(zvAllocationEnum allocation) = 0;
  virtual bool GetTransparentBackground() = 0;
  virtual void SetTransparentBackground(bool on) = 0;
};
using IDrawingTextPtr = SmartPtr<IDrawingText>;

struct IDrawingTexts : IAPIObject {
  ZV_INTERFACE_ID(L"0C4E2B8A-F7D1-4A63-95B0-D8E3A6C1F749");
  virtual int GetCount() = 0;
  virtual IDrawingTextPtr GetItem(int index) = 0;
  virtual IDrawingTextPtr Add() = 0;
};
using IDrawingTextsPtr = SmartPtr<IDrawingTexts>;

}  // namespace zvapi
