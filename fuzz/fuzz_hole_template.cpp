// Hole template files from arbitrary bytes: the reader refuses anything but a signature, a length
// of 1 to 64 KiB and that many bytes after it; what it takes is exactly those bytes, and writing
// them again gives the file's first bytes.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

#include "fuzz_check.h"
#include "Hole/HoleTemplateFile.h"

using fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1 << 17)) return 0;
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  const auto record = ReadHoleTemplate(in);
  if (!record) return 0;
  Check(!record->empty() && record->size() <= kMaxHoleTemplateRecord);
  Check(size >= kHoleTemplateHeaderSize + record->size());
  const std::vector<uint8_t> again =
      HoleTemplateBytes(record->data(), static_cast<uint32_t>(record->size()));
  Check(again.size() == kHoleTemplateHeaderSize + record->size());
  Check(std::memcmp(again.data(), data, again.size()) == 0);
  return 0;
}
