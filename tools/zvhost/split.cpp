/*
 * Cuts a script line into words in one left-to-right pass, the first character after any blanks
 * deciding how the next word is read.
 */
#include "split.h"

namespace zvhost {

std::string Printable(const std::string& message) {
  std::string out;
  for (char c : message) {
    if (c == '\0')
      out += "\\0";
    else
      out += c;
  }
  return out;
}

std::vector<std::string> SplitLine(const std::string& line, size_t* wordsEnd) {
  std::vector<std::string> words;
  size_t i = 0, end = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
    } else if (c == '#') {
      break;
    } else if (c == '"') {
      std::string word;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        const char d = line[i++];
        if (d == '"') {
          closed = true;
          break;
        }
        if (d == '\\') {
          // The bounds test comes first, so a string ending in a backslash throws instead of
          // reading past the line.
          if (i >= line.size() || (line[i] != '"' && line[i] != '\\'))
            throw ScriptError("bad escape in string");
          word += line[i++];
        } else {
          word += d;
        }
      }
      if (!closed) throw ScriptError("unterminated string");
      // Pushed even when empty, so "" still counts as a word.
      words.push_back(std::move(word));
      end = i;
    } else {
      const size_t start = i;
      // A quote or '#' also ends a bare word: ab"c d"#x gives ab and c d.
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' &&
             line[i] != '"' && line[i] != '#')
        ++i;
      words.push_back(line.substr(start, i - start));
      end = i;
    }
  }
  // Stays 0 for a line without words; not written when a throw leaves early.
  if (wordsEnd) *wordsEnd = end;
  return words;
}

}  // namespace zvhost
