// Breaking a drawing text of the stand-in host into text-on-curve elements.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LibFunctions.h"
#include "TextOnCurve/Letter.h"
#include "host/texts.h"
#include "seams_drawing.h"

namespace {

using host::ItemValue;
using host::LineValue;

// Feeds host drawing texts built from hand-written items to BreakTextToElements and checks the
// elements that come out. Item and Text build the input, Pieces cuts the result down to types and
// strings, and Show prints it when a comparison fails. Text works in the active view, so the tests
// that call it open a new drawing first. Further tests cover fonts and styles, the nesting counter
// m_subItemLevel across calls, a null text, and the way back from an element item to a host item.
constexpr auto S = zvapi::zvTItString;

// Leaves the font at its default; a test that needs another one sets item.font on the returned
// value.
ItemValue Item(zvapi::zvTextItemEnum kind, const std::wstring& text, int number = 0,
               bool newElement = false) {
  ItemValue item;
  item.kind = kind;
  item.text = text;
  item.number = number;
  item.newElement = newElement;
  return item;
}

// A drawing text of the active view holding the lines.
zvapi::IDrawingTextPtr Text(const host::TextValue& lines) {
  // Needs an active view. Texts are added and never removed here, so they pile up in the current
  // drawing.
  const auto container = zvapi::QueryPtr<zvapi::IDrawingContainer>(GetActiveView());
  const zvapi::IDrawingTextPtr text = container->GetDrawingTexts()->Add();
  dynamic_cast<host::DrawingTextObject*>(text.get())->Assign(lines);
  return text;
}

// Number and font are left out of the comparison, so an item holding just a number shows up as an
// empty string.
struct Piece {
  int kind;
  std::wstring text;
  bool operator==(const Piece&) const = default;
};
using Elements = std::vector<std::vector<Piece>>;

Elements Pieces(const ElementsContainer& c) {
  Elements out;
  for (const Element& e : c.m_elements) {
    // The empty list goes in before the items, so an element without items still counts in the
    // comparison.
    out.emplace_back();
    for (const ElementItem& item : e.m_items) out.back().push_back({item.m_type, item.m_text});
  }
  return out;
}

// An element with the string AB and a tab prints as two kind:text pairs in one pair of brackets,
// so the grouping stays visible in a failure message.
std::string Show(const Elements& elements) {
  std::string s;
  for (const auto& e : elements) {
    s += "[";
    for (const Piece& p : e) s += std::to_string(p.kind) + ":" + host::Utf8(p.text) + " ";
    s += "]";
  }
  return s;
}

TEST(TextOnCurveBreaking, ItemStreamsToElements) {
  seams::NewDrawing();
  const auto Num = zvapi::zvTItNumerator, Den = zvapi::zvTItDenominator,
             End = zvapi::zvTItFractionEnd, Tab = zvapi::zvTItTab;
  // The outer list of expected has one entry per element, the inner one its items. Breaking spaces
  // vanish: "AB  CD" gives AB and CD with no empty element between. The items "AB" and "CD" share
  // one element, while "AB " and "CD" give two, so a trailing space must still count when the next
  // item comes.
  struct Case {
    const char* name;
    host::TextValue lines;
    Elements expected;
  } cases[] = {
      {"one space", {{0, {Item(S, L"AB CD")}}}, {{{S, L"AB"}}, {{S, L"CD"}}}},
      {"two spaces", {{0, {Item(S, L"AB  CD")}}}, {{{S, L"AB"}}, {{S, L"CD"}}}},
      {"leading and trailing space", {{0, {Item(S, L" AB ")}}}, {{{S, L"AB"}}}},
      {"a word over two items",
       {{0, {Item(S, L"AB"), Item(S, L"CD")}}},
       {{{S, L"AB"}, {S, L"CD"}}}},
      {"a space ends the first item",
       {{0, {Item(S, L"AB "), Item(S, L"CD")}}},
       {{{S, L"AB"}}, {{S, L"CD"}}}},
      {"a tab starts an element as a string",
       {{0, {Item(S, L"AB"), Item(Tab, L"\t"), Item(S, L"CD")}}},
       {{{S, L"AB"}}, {{S, L"\t"}, {S, L"CD"}}}},
      {"a fraction joins the word before it",
       {{0, {Item(S, L"A"), Item(Num, L"1"), Item(Den, L"2"), Item(End, L"")}}},
       {{{S, L"A"}, {Num, L"1"}, {Den, L"2"}, {End, L""}}}},
      {"a fraction into an empty element is preceded by its plain copy",
       {{0, {Item(Num, L"1"), Item(Den, L"2"), Item(End, L"")}}},
       {{{S, L"1"}, {Num, L"1"}, {Den, L"2"}, {End, L""}}}},
      {"an end item at level 0 adds its text once more",
       {{0,
         {Item(S, L"A"), Item(zvapi::zvTItSpecialSymbol, L"", 5),
          Item(zvapi::zvTItSpecialSymbolEnd, L"x")}}},
       {{{S, L"A"},
         {zvapi::zvTItSpecialSymbol, L""},
         {zvapi::zvTItSpecialSymbolEnd, L"x"},
         {S, L"x"}}}},
      {"a font symbol into an empty element",
       {{0, {Item(zvapi::zvTItFontSymbol, L"\u00D8")}}},
       {{{S, L"\u00D8"}, {zvapi::zvTItFontSymbol, L"\u00D8"}, {S, L"\u00D8"}}}},
      {"an end item without its opener stays at level 0",
       {{0, {Item(End, L""), Item(S, L"AB CD")}}},
       {{{End, L""}, {S, L"AB"}}, {{S, L"CD"}}}},
      {"spaces only", {{0, {Item(S, L"   ")}}}, {}},
      {"lines run on", {{0, {Item(S, L"AB")}}, {0, {Item(S, L"CD")}}}, {{{S, L"AB"}, {S, L"CD"}}}},
      {"an item that starts anew",
       {{0, {Item(S, L"AB")}}, {0, {Item(S, L"CD", 0, true)}}},
       {{{S, L"AB"}}, {{S, L"CD"}}}},
      {"a number alone is not empty",
       {{0, {Item(S, L"A"), Item(S, L" ", 0), Item(S, L"", 3)}}},
       {{{S, L"A"}}, {{S, L""}}}},
  };
  for (const Case& c : cases) {
    ElementsContainer container;
    container.BreakTextToElements(Text(c.lines), true);
    EXPECT_EQ(Pieces(container), c.expected) << c.name << ": " << Show(Pieces(container));
    // This also covers the item with number 3 and no text: IsEmpty has to look beyond the string.
    for (const Element& e : container.m_elements) EXPECT_FALSE(e.IsEmpty()) << c.name;
  }
}

TEST(TextOnCurveBreaking, ElementsTakeTheirLineStyleAndItemFonts) {
  seams::NewDrawing();
  // The space splits this item, giving the elements A+B, C and D. D needs newElement, since a new
  // line alone would let it join C.
  ItemValue bold = Item(S, L"B C");
  bold.font.bold = true;
  bold.font.height = 7;
  bold.font.name = L"Other";
  ItemValue italic = Item(S, L"D", 0, true);
  italic.font.italic = true;
  ElementsContainer container;
  container.BreakTextToElements(Text({{4, {Item(S, L"A"), bold}}, {9, {italic}}}), true);
  ASSERT_EQ(container.m_elements.size(), 3u);
  EXPECT_EQ(container.m_elements[0].m_style, 4);
  EXPECT_EQ(container.m_elements[2].m_style, 9);
  // Item 0 is the plain A, item 1 the B half of the bold item.
  const ElementItem& b = container.m_elements[0].m_items[1];
  EXPECT_TRUE(b.m_font.m_bold);
  EXPECT_EQ(b.m_font.m_height, 7);
  EXPECT_EQ(b.m_font.m_fontName, L"Other");
  // The container's style flags are those of the last item.
  EXPECT_FALSE(container.m_bold);
  EXPECT_TRUE(container.m_italic);
}

TEST(TextOnCurveBreaking, AnUnbalancedTextDoesNotSpoilTheNextBreaking) {
  seams::NewDrawing();
  ElementsContainer container;
  // An opener left open keeps the rest of this text in one construct...
  container.BreakTextToElements(Text({{0, {Item(zvapi::zvTItNumerator, L"1"), Item(S, L"AB CD")}}}),
                                true);
  // The numerator raises the level to 1, and above level 0 the space in "AB CD" does not break.
  EXPECT_EQ(container.m_elements.size(), 1u);
  EXPECT_EQ(container.m_subItemLevel, 1);
  // ...but a new breaking starts afresh.
  container.BreakTextToElements(Text({{0, {Item(S, L"AB CD")}}}), true);
  // With the level still at 1 from the first call, this would come out as a single element.
  EXPECT_EQ(Pieces(container), (Elements{{{S, L"AB"}}, {{S, L"CD"}}}));
  EXPECT_EQ(container.m_subItemLevel, 0);
  // Clearing the list alone keeps the counter, as the record's loader relies on.
  container.m_subItemLevel = 1;
  container.Clear();
  EXPECT_EQ(container.m_subItemLevel, 1);
}

TEST(TextOnCurveBreaking, NullTextAddsNothing) {
  ElementsContainer container;
  // The placeholder element shows whether the list was cleared: the second argument false keeps
  // it, true removes it even though there is no text to break.
  container.m_elements.push_back(Element{});
  container.BreakTextToElements(nullptr, false);
  EXPECT_EQ(container.m_elements.size(), 1u);
  container.BreakTextToElements(nullptr, true);
  EXPECT_TRUE(container.m_elements.empty());
}

TEST(TextOnCurveBreaking, ItemsGoBackToTheHostWithTheirFonts) {
  seams::NewDrawing();
  ElementItem item;
  item.m_font = {L"Font", 3.5, 0.8, 0x123456, true, false, true};
  // The first character lies outside the BMP and is a surrogate pair where wchar_t has 16 bits;
  // the x after it would reveal a cut.
  item.m_text = L"\U0001F600x";
  item.m_num = 4;
  item.m_type = zvapi::zvTItSpecialSymbol;
  const zvapi::IDrawingTextPtr text = Text({});
  const auto formatted = zvapi::QueryPtr<zvapi::IText>(text);
  const zvapi::ITextItemPtr hostItem = formatted->AddLine()->AddItem();
  // InitFont writes the element item into the host item, and SetFont reads it back into a fresh
  // one.
  item.InitFont(hostItem);
  ElementItem back;
  back.SetFont(hostItem);
  EXPECT_EQ(back, item);
}

}  // namespace
