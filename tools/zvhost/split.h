// The words of a script line, apart from the rest of the script language so that the splitter can
// be fuzzed alone.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace zvhost {

// A message with every NUL byte written as \0, so that it is printed in full.
std::string Printable(const std::string& message);

// A malformed line: reported with its line number, exit status 2.
struct ScriptError : std::runtime_error {
  explicit ScriptError(const std::string& message) : std::runtime_error(Printable(message)) {}
};

// A run that cannot go on although the script is well formed (the library refused to load):
// reported with its line number, exit status 1.
struct RunError : std::runtime_error {
  explicit RunError(const std::string& message) : std::runtime_error(Printable(message)) {}
};

// The words of a line: blanks separate them, a double-quoted string with \" and \\ escapes is
// one word, '#' outside a string ends the line. Throws ScriptError on an unterminated string or a
// bad escape. With wordsEnd, also where the last word ends (the line's text without its comment
// and trailing blanks).
std::vector<std::string> SplitLine(const std::string& line, size_t* wordsEnd = nullptr);

}  // namespace zvhost
