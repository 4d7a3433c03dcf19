// The find panel's rows of the occurrences the host's text search reports in any formatted text,
// and the replacement of the writable ones. Every occurrence gets one row that shows it (or says it
// runs over an item's border), and replacing the writable ones, from the last, changes no item's
// kind and no special or hyperlink item that holds none of them. Input: one byte of options, then
// 16-bit characters in fields split by 0xFFFF: the pattern, the replacement, then items, the first
// character of each its kind (an item led by 0xFFFE starts a new line).
#include <cstdint>
#include <string>
#include <vector>

#include "FindAndReplaceStrings.h"
#include "fuzz_check.h"
#include "host/texts.h"
#include "host_text_input.h"

namespace {

using fuzz::Check;

std::vector<SeparatorItem> ItemsOf(zvapi::ITextLine& line) {
  std::vector<SeparatorItem> items;
  for (int i = 0; i < line.GetCount(); ++i) {
    const zvapi::ITextItemPtr item = line.GetItem(i);
    items.push_back({int(item->GetItemType()), item->GetStr()});
  }
  return items;
}

// The piece of the line each character of its plain text lies in: plain items side by side share
// one, every special or hyperlink item has its own, and an item with no text still parts the pieces
// on either side of it.
std::vector<int> Pieces(const std::vector<SeparatorItem>& items) {
  std::vector<int> pieces;
  int piece = 0;
  bool plain = false;
  for (const SeparatorItem& item : items) {
    const bool marked = IsSpecialItem(item.type) || IsHyperlinkItem(item.type);
    if (marked || !plain) ++piece;
    plain = !marked;
    pieces.insert(pieces.end(), item.text.size(), piece);
  }
  return pieces;
}

struct Occurrence {
  int line, position;
  bool writable;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const bool caseSensitive = data[0] & 1, wholeWord = data[0] & 2;
  std::vector<std::wstring> fields = fuzzinput::Fields(data + 1, size - 1);
  while (fields.size() < 2) fields.emplace_back();
  const std::wstring& pattern = fields[0];
  const std::wstring& replacement = fields[1];
  const size_t n = pattern.size();
  zvapi::SmartPtr<host::FreeText> text(new host::FreeText);
  text->Assign(fuzzinput::Items(fields, 2));

  // The host's occurrences, asked for as the panel asks, and a row for each.
  std::vector<Occurrence> occurrences;
  std::vector<std::vector<SeparatorItem>> before;
  for (int l = 0; l < text->GetCount(); ++l) before.push_back(ItemsOf(*text->GetLine(l)));
  int askPos = 0, askLine = 0, pos = 0, line = 0;
  while (occurrences.size() < 4096 &&
         text->SearchText(askPos, askLine, pattern, caseSensitive, wholeWord, pos, line)) {
    Check(line >= askLine && line < text->GetCount() && pos >= 0);
    Check(line > askLine || pos >= askPos);
    const std::vector<SeparatorItem>& items = before[size_t(line)];
    std::wstring plain;
    for (const SeparatorItem& item : items) plain += item.text;
    Check(size_t(pos) + n <= plain.size());
    const HitRow row = RowOfOccurrence(MarkLine(items), size_t(pos), n);
    const std::vector<int> pieces = Pieces(items);
    Check(row.acrossItems == (pieces[size_t(pos)] != pieces[size_t(pos) + n - 1]));
    Check(row.position <= row.text.size());
    if (!row.acrossItems) {
      Check(row.text.compare(row.position, n, plain, size_t(pos), n) == 0);
      Check(row.text.size() <= 2 * kRowContext + n + 2);
    }
    occurrences.push_back({line, pos, !row.Fixed()});
    askLine = line;
    askPos = pos + int(n);
  }

  // Replaced from the last: no item changes its kind, and a special or hyperlink item changes
  // only when a writable occurrence lay inside it.
  std::vector<std::vector<bool>> touched(before.size());
  for (size_t l = 0; l < before.size(); ++l) touched[l].assign(before[l].size(), false);
  for (size_t k = occurrences.size(); k-- > 0;) {
    const Occurrence& o = occurrences[k];
    if (!o.writable) continue;
    size_t start = 0;
    for (size_t i = 0; i < before[size_t(o.line)].size(); ++i) {
      const size_t end = start + before[size_t(o.line)][i].text.size();
      if (size_t(o.position) < end && size_t(o.position) + n > start) touched[size_t(o.line)][i] = true;
      start = end;
    }
    text->Replace(o.position, o.line, pattern, replacement, caseSensitive, wholeWord, 0);
  }
  Check(text->GetCount() == int(before.size()));
  for (size_t l = 0; l < before.size(); ++l) {
    const std::vector<SeparatorItem> after = ItemsOf(*text->GetLine(int(l)));
    Check(after.size() == before[l].size());
    for (size_t i = 0; i < after.size(); ++i) {
      Check(after[i].type == before[l][i].type);
      const bool marked = IsSpecialItem(after[i].type) || IsHyperlinkItem(after[i].type);
      if (marked && !touched[l][i]) Check(after[i].text == before[l][i].text);
    }
  }
  return 0;
}
