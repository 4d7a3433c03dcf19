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

}  // namespace host
