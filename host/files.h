// Reading the host's own small text files whole.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace host {

// A wide name of the host and the file system's name of it: UTF-8 bytes both ways, never
// through the locale, which may be "C".
std::filesystem::path PathOf(const std::wstring& name);
std::wstring NameOf(const std::filesystem::path& path);

// The bytes of a regular file of at most maxBytes; false with the reason in error otherwise.
bool ReadSmallFile(const std::filesystem::path& file, size_t maxBytes, std::string& bytes,
                   std::string& error);

// The lines of such a file one by one, split at '\n' and numbered from 1, for a reader whose errors
// name the line.
class NumberedLines {
 public:
  explicit NumberedLines(std::string_view bytes) : m_bytes(bytes) {}
  // The next line, without its '\n'; false past the last.
  bool Next(std::string_view& line);
  // Sets error to the reason after the number of the line last taken (0 before the first); false.
  bool Fail(std::string& error, const std::string& why) const;

 private:
  std::string_view m_bytes;
  size_t m_start = 0;
  int m_number = 0;
};

}  // namespace host
