// Reading the host's own small text files whole.
#pragma once

#include <filesystem>
#include <string>

namespace host {

// The bytes of a regular file of at most maxBytes; false with the reason in error otherwise.
bool ReadSmallFile(const std::filesystem::path& file, size_t maxBytes, std::string& bytes,
                   std::string& error);

}  // namespace host
