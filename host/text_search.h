// The host's search in its texts. A line's text is its items' texts joined; a search runs over
// those joined texts, line by line, from the place asked for. Case is folded by the C library's
// simple Unicode mapping of a C.UTF-8 locale object of its own, never the process's locale; a
// whole word is bounded by the line's ends or one of the word separators.
#pragma once

#include <string>

namespace host {

wchar_t FoldCase(wchar_t c);
bool IsWordSeparator(wchar_t c);
// Whether pattern stands at position of text under the options.
bool OccursAt(const std::wstring& text, const std::wstring& pattern, size_t position,
              bool caseSensitive, bool wholeWord);
// The first occurrence at or after from; npos when none.
size_t FindOccurrence(const std::wstring& text, const std::wstring& pattern, size_t from,
                      bool caseSensitive, bool wholeWord);

// A search stalled for tests: from its next call on it answers every call as it answered that
// one, so that the library's occurrence loops can be shown to end.
struct SearchStall {
  bool armed = false;
  bool answered = false;
  bool found = false;
  int position = 0, coordinate = 0;
};
SearchStall& TextSearchStall();
SearchStall& LineSearchStall();
void ResetSearchStalls();

// Answers through the stall when it holds an answer; otherwise searches and, while the stall is
// armed, keeps the answer.
template <class Search>
bool StalledOr(SearchStall& stall, int& position, int& coordinate, Search search) {
  if (stall.armed && stall.answered) {
    position = stall.position;
    coordinate = stall.coordinate;
    return stall.found;
  }
  const bool found = search();
  if (stall.armed) stall = {true, true, found, position, coordinate};
  return found;
}

}  // namespace host
