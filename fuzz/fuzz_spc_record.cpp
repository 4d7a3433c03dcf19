// The column calculator's saved record over any bytes: the reader reads nothing past the record
// and answers sets only for a record it read whole; writing what it answered and reading that
// again gives the same bytes once more. Input: the record as stored, for library "L", style 1.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "fuzz_check.h"
#include "Macro.h"
#include "SpcColumnsHandling/SpcColumnsData.h"

namespace {

using fuzz::Check;

std::vector<uint8_t> Written(const AllVariables& vars) {
  CBuf buf;
  WriteSpcRecord(buf, L"L", 1, vars);
  const auto* p = reinterpret_cast<const uint8_t*>(buf.GetValue());
  return std::vector<uint8_t>(p, p + buf.GetSize());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A copy of exactly the input, so that a read past it is a fault the sanitizer sees.
  std::vector<uint8_t> bytes(data, data + size);
  const std::optional<AllVariables> read =
      ReadSpcRecord(bytes.empty() ? nullptr : bytes.data(), bytes.size(), L"L", 1);
  if (!read) return 0;
  Check(read->commonVars.GetVarsCount() <= size / 8);
  Check(read->varsBySections.size() <= size / 8);
  const std::vector<uint8_t> once = Written(*read);
  Check(once.size() >= 1 && once[0] == kSpcRecordVersion);
  const std::optional<AllVariables> again = ReadSpcRecord(once.data(), once.size(), L"L", 1);
  Check(again.has_value());
  Check(Written(*again) == once);
  return 0;
}
