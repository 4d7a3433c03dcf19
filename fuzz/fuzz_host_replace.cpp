// The host's replace in a text and in a line over any items, place, pattern, replacement and
// options: it replaces exactly the occurrence its search would judge to stand at the place, or
// changes nothing, and nothing outside the occurrence ever changes. Input: one byte of options,
// two bytes of position and one of line (signed), then 16-bit characters in fields split by
// 0xFFFF: the pattern, the replacement, then items, the first character of each its kind (an
// item led by 0xFFFE starts a new line).
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "host/text_search.h"
#include "host/texts.h"
#include "host_text_input.h"

namespace {

using fuzz::Check;

std::vector<std::wstring> Lines(host::FreeText& text) {
  std::vector<std::wstring> out;
  for (int i = 0; i < text.LineCount(); ++i) out.push_back(text.LineObject(i)->Joined());
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  const bool caseSensitive = data[0] & 1, wholeWord = data[0] & 2, keeps = data[0] & 4,
             throughLine = data[0] & 8;
  const int position = int16_t(data[1] | (data[2] << 8));
  const int line = int8_t(data[3]);
  const std::vector<std::wstring> fields = fuzzinput::Fields(data + 4, size - 4);
  if (fields.size() < 2) return 0;
  const host::TextValue value = fuzzinput::Items(fields, 2);
  const std::wstring& pattern = fields[0];
  const std::wstring& replacement = fields[1];
  zvapi::SmartPtr<host::FreeText> text(new host::FreeText);
  text->Assign(value);
  text->keepsACharacter = keeps;
  const std::vector<std::wstring> before = Lines(*text);
  const bool edgeBefore = line >= 0 && line < text->LineCount() && position >= 0 &&
                          text->LineObject(line)->AtHyperlinkEdge(size_t(position), pattern.size());

  bool replaced;
  if (throughLine) {
    const zvapi::ITextLinePtr l = text->GetLine(line);
    if (!l) return 0;
    replaced = l->Replace(position, line, pattern, replacement, caseSensitive, wholeWord, 0);
  } else {
    replaced = text->Replace(position, line, pattern, replacement, caseSensitive, wholeWord, 0);
  }
  const std::vector<std::wstring> after = Lines(*text);
  Check(after.size() == before.size());
  const bool inside = line >= 0 && line < int(before.size()) && position >= 0;
  // Judged on the text as it was: a whole word never touches a hyperlink item's inner edge.
  const bool stands =
      inside &&
      host::OccursAt(before[size_t(line)], pattern, size_t(position), caseSensitive, wholeWord) &&
      !(wholeWord && edgeBefore);
  Check(!replaced || stands);
  for (size_t i = 0; i < before.size(); ++i) {
    if (!replaced || int(i) != line) {
      Check(after[i] == before[i]);
      continue;
    }
    std::wstring expected = before[i];
    expected.replace(size_t(position), pattern.size(), replacement);
    Check(after[i] == expected);
  }
  if (stands && !replaced) {
    // Only a text that must keep a character refuses, and only when it would be left empty.
    Check(keeps && !throughLine);
    size_t total = 0;
    for (const std::wstring& l : before) total += l.size();
    Check(total - pattern.size() + replacement.size() == 0);
  }
  return 0;
}
