// Record 27 of zellib.cfg, the settings of the dimension commands: any bytes as the record and
// as the whole file. Every flag reads 0 or 1, a record under 4 bytes counts as absent, a flag
// past the record's end reads false, the styles of a record before version 2 stay as they were,
// and nothing is read past the end.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "config_folder.h"
#include "fuzz_check.h"
#include "LibCfgDlg.h"
#include "SelectDimParams.h"

namespace fs = std::filesystem;

namespace {

using fuzz::Check;

constexpr size_t kFlags = 18;

std::vector<unsigned char> Bytes(const ParamSelect& p) {
  std::vector<unsigned char> out(sizeof p);
  std::memcpy(out.data(), &p, sizeof p);
  return out;
}

ParamSelect AllSet() {
  ParamSelect p;
  std::memset(&p, 1, sizeof p);
  return p;
}

void CheckRecord(const uint8_t* data, size_t size) {
  static_assert(sizeof(ParamSelect) == kFlags);
  ParamSelect p = AllSet();
  // A copy of exactly the bytes given, so that a read past them is seen.
  std::vector<byte> record(data, data + size);
  const bool found = LoadParamSelect(record.empty() ? nullptr : record.data(), size, p);
  const std::vector<unsigned char> flags = Bytes(p);
  for (unsigned char b : flags) Check(b == 0 || b == 1);
  if (size < 4) {
    Check(!found && flags == Bytes(AllSet()));
    return;
  }
  Check(found);
  int32_t version = 0;
  std::memcpy(&version, data, 4);
  for (size_t i = 0; i < kFlags; ++i) {
    const bool stored = 4 + i < size && data[4 + i] == 1;
    const bool kept = i >= 13 && version < 2;
    Check(flags[i] == (kept ? 1 : stored ? 1 : 0));
  }
}

void CheckFile(const uint8_t* data, size_t size) {
  static ConfigFolder folder("zellib_fuzz_dims");
  {
    std::ofstream out(folder.path / "zellib.cfg", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
  }
  ParamSelect p = AllSet();
  const bool found = ReadParamSelect(p);
  for (unsigned char b : Bytes(p)) Check(b == 0 || b == 1);
  // What the file's record 27 holds is what the record alone gives.
  CFG cfg(kSelectDimCommand);
  const bool read = cfg.ReadCfg();
  ParamSelect alone = AllSet();
  const bool any = read && cfg.GetSize() > 0 &&
                   LoadParamSelect(static_cast<const byte*>(cfg.GetData()), cfg.GetSize(), alone);
  Check(found == any);
  Check(Bytes(p) == Bytes(alone));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CheckRecord(data, size);
  CheckFile(data, size);
  return 0;
}
