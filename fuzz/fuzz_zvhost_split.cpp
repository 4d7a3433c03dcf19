// zvhost's line splitter over arbitrary lines: a line either splits or is refused with a script
// error, and the words of a line that splits, written back quoted, split into the same words.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "split.h"

namespace {

using fuzz::Check;

std::string Quoted(const std::string& word) {
  std::string out = "\"";
  for (char c : word) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + '"';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string line(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> words;
  try {
    words = zvhost::SplitLine(line);
  } catch (const zvhost::ScriptError&) {
    return 0;
  }
  std::string again;
  for (const std::string& w : words) again += Quoted(w) + ' ';
  Check(zvhost::SplitLine(again) == words);
  // An unquoted word holds no separator.
  for (const std::string& w : words)
    if (line.find('"') == std::string::npos)
      Check(!w.empty() && w.find_first_of(" \t\r#") == std::string::npos);
  return 0;
}
