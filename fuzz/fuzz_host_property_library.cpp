// The host's reader of property library files: any bytes give the definitions of a whole file
// within its limits, or a refusal with a reason and nothing read.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/properties.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::vector<host::PropertyDefinition> read;
  std::string error;
  if (!host::ParsePropertyLibrary(bytes, read, error)) {
    if (error.empty() || !read.empty()) __builtin_trap();
    return 0;
  }
  if (!error.empty() || read.size() > host::kPropertyLibraryMaxProperties) __builtin_trap();
  // A file read is the file the host writes of what it read: one form for one content.
  std::string written;
  if (!host::WritePropertyLibrary(read, written) || written != bytes) __builtin_trap();
  return 0;
}
