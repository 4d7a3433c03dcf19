// The host's search in a text and in a line over any items, pattern, options and start: every
// answer lies inside the text at or after the place asked for and holds the pattern, so that
// searching on from each answer ends. Input: one byte of options, two bytes of start position and
// one of start line (signed), then 16-bit characters in fields split by 0xFFFF: the pattern, then
// items, the first character of each its kind (an item led by 0xFFFE starts a new line).
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/text_search.h"
#include "host/texts.h"
#include "host_text_input.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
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
  return 0;
}
