// Text-on-curve elements from arbitrary bytes: one stored element read alone (the first byte gives
// the version), and the breaking of a host drawing text whose lines and items the bytes describe.
// Neither may crash, and the breaking leaves no empty element.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "fuzz_check.h"
#include "TextOnCurve/Letter.h"
#include "host/journal.h"
#include "host/texts.h"

using fuzz::Check;

namespace {

constexpr zvapi::zvTextItemEnum kKinds[] = {zvapi::zvTItString,
                                            zvapi::zvTItNumerator,
                                            zvapi::zvTItDenominator,
                                            zvapi::zvTItFractionEnd,
                                            zvapi::zvTItUpperDeviation,
                                            zvapi::zvTItDeviationEnd,
                                            zvapi::zvTItSBase,
                                            zvapi::zvTItSEnd,
                                            zvapi::zvTItSpecialSymbol,
                                            zvapi::zvTItSpecialSymbolEnd,
                                            zvapi::zvTItTab,
                                            zvapi::zvTItFontSymbol,
                                            zvapi::zvTItFontSymbolW,
                                            zvapi::zvTItHyperText,
                                            zvapi::zvTItSeparator,
                                            zvapi::zvTItString};
constexpr wchar_t kChars[] = {L' ', L'a', L'b', L'\t', L' ', L'x', 0x1F600, L'{'};

// Two bytes an item: kind and flags, then its text from the low bits of the next bytes.
host::TextValue TextFrom(const uint8_t* data, size_t size) {
  host::TextValue text(1);
  size_t i = 0;
  while (i + 1 < size && text.size() < 64) {
    const uint8_t head = data[i++], length = data[i++] % 8;
    if (head == 0xFF) {
      text.emplace_back();
      text.back().style = length;
      continue;
    }
    host::ItemValue item;
    item.kind = kKinds[head % 16];
    item.newElement = head & 0x10;
    item.number = (head & 0x20) ? head >> 6 : 0;
    for (uint8_t k = 0; k < length && i < size; ++k) item.text += kChars[data[i++] % 8];
    text.back().items.push_back(item);
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || size > 1 << 16) return 0;
  {
    CBuf buf;
    buf.SetSize(static_cast<uint32_t>(size - 1));
    if (size > 1) std::memcpy(buf.GetValue(), data + 1, size - 1);
    buf.First();
    Element element;
    bool corrupt = false;
    const bool hasItem = element.LoadParam(buf, data[0] % 3, &corrupt);
    Check(hasItem == !element.m_items.empty());
    Check(element.m_items.size() <= size / ElementItem::kMinStoredSize);
  }
  host::Journal journal;
  host::Drawing drawing(journal, 1);
  const auto text = drawing.Create<host::DrawingTextObject>({0, 0});
  text->Assign(TextFrom(data, size));
  ElementsContainer container;
  for (int pass = 0; pass < 2; ++pass) {
    container.BreakTextToElements(zvapi::IDrawingTextPtr(text.get()), true);
    for (const Element& e : container.m_elements) Check(!e.IsEmpty());
    Check(container.m_subItemLevel >= 0);
  }
  return 0;
}
