#include "host/files.h"

#include <fstream>
#include <sstream>

namespace host {

bool ReadSmallFile(const std::filesystem::path& file, size_t maxBytes, std::string& bytes,
                   std::string& error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    error = "no such file";
    return false;
  }
  if (std::filesystem::file_size(file, ec) > maxBytes || ec) {
    error = "file too large";
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot read the file";
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  bytes = text.str();
  return true;
}

bool NumberedLines::Next(std::string_view& line) {
  if (m_start >= m_bytes.size()) return false;
  size_t end = m_bytes.find('\n', m_start);
  if (end == std::string_view::npos) end = m_bytes.size();
  line = m_bytes.substr(m_start, end - m_start);
  m_start = end + 1;
  ++m_number;
  return true;
}

bool NumberedLines::Fail(std::string& error, const std::string& why) const {
  error = "line " + std::to_string(m_number) + ": " + why;
  return false;
}

}  // namespace host
