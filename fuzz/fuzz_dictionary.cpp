// The host's reader of resource files over arbitrary bytes: every text it reads, written back in
// the file's own form, reads back the same.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>

#include "fuzz_check.h"
#include "host/json.h"
#include "host/library.h"

namespace {

using fuzz::Check;

std::string Escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\\')
      out += "\\\\";
    else if (c == '\n')
      out += "\\n";
    else
      out += c;
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  const std::map<std::wstring, std::wstring> texts = host::ReadResourceTexts(in);
  std::string file;
  for (const auto& [name, text] : texts) {
    const std::string n = host::Utf8(name);
    Check(n.find('\n') == std::string::npos && n.find(" = ") == std::string::npos);
    file += n + " = " + Escaped(host::Utf8(text)) + '\n';
  }
  std::istringstream back(file);
  const std::map<std::wstring, std::wstring> again = host::ReadResourceTexts(back);
  // A name that begins with '#' or is empty is read as a comment or kept empty alike.
  for (const auto& [name, text] : texts) {
    if (!name.empty() && name[0] == L'#') continue;
    const auto it = again.find(name);
    Check(it != again.end() && it->second == text);
  }
  return 0;
}
