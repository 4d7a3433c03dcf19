// The host's search in a text and in a line over any items, pattern, options and start: every
// answer lies inside the text at or after the place asked for and holds the pattern, so that
// searching on from each answer ends. Input: one byte of options, two bytes of start position and
// one of start line (signed), then 16-bit characters in fields split by 0xFFFF: the pattern, then
// items, the first character of each its kind (an item led by 0xFFFE starts a new line). Bits 2-4
// of the options pick a change of the text after the search, which the next search must see.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "fuzz_check.h"
#include "host/text_search.h"
#include "host/texts.h"
#include "host_text_input.h"

namespace {

using fuzz::Check;

// The answers of searching on from a place, up to a bound.
std::vector<std::pair<int, int>> Answers(zvapi::IText& text, int askPos, int askLine,
                                         const std::wstring& pattern, bool caseSensitive,
                                         bool wholeWord) {
  std::vector<std::pair<int, int>> out;
  int pos = 0, line = 0;
  while (out.size() < 64 &&
         text.SearchText(askPos, askLine, pattern, caseSensitive, wholeWord, pos, line)) {
    out.emplace_back(pos, line);
    askPos = pos + int(pattern.size());
    askLine = line;
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  const bool caseSensitive = data[0] & 1, wholeWord = data[0] & 2;
  const int startPos = int16_t(data[1] | (data[2] << 8));
  const int startLine = int8_t(data[3]);
  const std::vector<std::wstring> fields = fuzzinput::Fields(data + 4, size - 4);
  const host::TextValue value = fuzzinput::Items(fields, 1);
  const std::wstring pattern = fields[0];
  zvapi::SmartPtr<host::FreeText> text(new host::FreeText);
  text->Assign(value);

  int askPos = startPos, askLine = startLine, pos = 0, line = 0;
  for (int steps = 0; steps < 10000 && text->SearchText(askPos, askLine, pattern, caseSensitive,
                                                        wholeWord, pos, line);
       ++steps) {
    Check(line >= 0 && line < text->GetCount() && pos >= 0);
    Check(line > askLine || (line == askLine && pos >= askPos) || askLine < 0 || askPos < 0);
    const zvapi::ITextLinePtr l = text->GetLine(line);
    std::wstring joined;
    for (int k = 0; k < l->GetCount(); ++k) joined += l->GetItem(k)->GetStr();
    Check(host::OccursAt(joined, pattern, size_t(pos), caseSensitive, wholeWord));
    int linePos = 0, coordinate = -1;
    Check(l->SearchTextLine(pos, 0, pattern, caseSensitive, wholeWord, linePos, coordinate));
    Check(linePos == pos && coordinate == line);
    askPos = pos + int(pattern.size());
    askLine = line;
  }

  // A change after a search shows in the next one: the text answers as one made afresh from
  // what it now holds. A line let go by its text changes nothing in it.
  const int changed = line >= 0 && line < text->GetCount() ? line : 0;
  const zvapi::ITextLinePtr held = text->GetLine(changed);
  switch ((data[0] >> 2) & 3) {
    case 0:
      if (held && held->GetCount() > 0)
        held->GetItem(0)->SetStr(pattern + held->GetItem(0)->GetStr());
      break;
    case 1:
      if (held) held->AddItem()->SetStr(pattern);
      break;
    case 2:
      text->AddLine()->AddItem()->SetStr(pattern);
      break;
    case 3:
      text->Assign(value);
      if (held) {
        held->AddItem()->SetStr(pattern);
        if (held->GetCount() > 0) held->GetItem(0)->SetItemType(zvapi::zvTextItemEnum(25));
      }
      break;
  }
  if (data[0] & 16) {
    const zvapi::ITextLinePtr l = text->GetLine(changed);
    if (l && l->GetCount() > 0) l->GetItem(l->GetCount() - 1)->SetItemType(zvapi::zvTextItemEnum(25));
  }
  zvapi::SmartPtr<host::FreeText> fresh(new host::FreeText);
  fresh->Assign(text->Value());
  Check(Answers(*text, startPos, startLine, pattern, caseSensitive, wholeWord) ==
        Answers(*fresh, startPos, startLine, pattern, caseSensitive, wholeWord));
  // The text goes first: the line it held outlives it.
  text.reset();
  if (held) held->AddItem()->SetStr(pattern);
  return 0;
}
