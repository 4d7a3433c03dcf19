// zellib.cfg from arbitrary bytes: the input is written as the file, read as each record owner
// reads it, merged with a new record and with the pattern that stores without reading, and every
// file written is parsed back strictly.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../tests/unit/seams.h"
#include "config_folder.h"
#include "fuzz_check.h"
#include "LibCfgDlg.h"

namespace fs = std::filesystem;

namespace {

struct Record {
  int32_t key;
  std::vector<byte> data;
  bool operator==(const Record&) const = default;
};

using fuzz::Check;

uint32_t GetU32(const byte* p) {
  return p[0] | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

// The whole records of a file, whatever its count says, up to the first one cut off or larger
// than the 16 MiB a record may hold.
std::vector<Record> Lenient(const std::vector<byte>& file) {
  std::vector<Record> out;
  if (file.size() < 8) return out;
  size_t at = 8;
  while (file.size() - at >= 8) {
    const uint32_t n = GetU32(file.data() + at + 4);
    if (n > file.size() - at - 8 || n > (16u << 20)) break;
    out.push_back({static_cast<int32_t>(GetU32(file.data() + at)),
                   std::vector<byte>(file.data() + at + 8, file.data() + at + 8 + n)});
    at += 8 + n;
  }
  return out;
}

// A file as this library writes it: format 1, the exact count, records with data, nothing more.
std::vector<Record> Strict(const std::vector<byte>& file) {
  Check(file.size() >= 8 && GetU32(file.data()) == 1);
  const uint32_t count = GetU32(file.data() + 4);
  std::vector<Record> out;
  size_t at = 8;
  for (uint32_t i = 0; i < count; ++i) {
    Check(file.size() - at >= 8);
    const uint32_t n = GetU32(file.data() + at + 4);
    Check(n > 0 && n <= file.size() - at - 8);
    out.push_back({static_cast<int32_t>(GetU32(file.data() + at)),
                   std::vector<byte>(file.data() + at + 8, file.data() + at + 8 + n)});
    at += 8 + n;
  }
  Check(at == file.size());
  return out;
}

// What merging a record of key into records must give.
std::vector<Record> Merged(std::vector<Record> records, const Record& edit) {
  std::vector<Record> out;
  bool placed = false;
  for (Record& r : records) {
    if (r.key == edit.key) {
      if (!placed && !edit.data.empty()) out.push_back(edit);
      placed = true;
    } else if (!r.data.empty()) {
      out.push_back(std::move(r));
    }
  }
  if (!placed && !edit.data.empty()) out.push_back(edit);
  return out;
}

const fs::path& CfgPath() {
  static ConfigFolder folder("zellib_fuzz_cfg");
  static const fs::path cfg = folder.path / "zellib.cfg";
  return cfg;
}

void Put(const std::vector<byte>& bytes) {
  std::ofstream out(CfgPath(), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  Check(static_cast<bool>(out));
}

std::vector<byte> Stored() {
  std::ifstream in(CfgPath(), std::ios::binary);
  Check(static_cast<bool>(in));
  return std::vector<byte>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void ReadAsOwners(const std::vector<Record>& records) {
  for (int key : {27, 34, 54, 55}) {
    CFG cfg(key);
    Check(cfg.ReadCfg());
    CBuf buf;
    const bool found = cfg.GetCommandParam(key, buf);
    const Record* last = nullptr;
    for (const Record& r : records)
      if (r.key == key) last = &r;
    Check(found == (last && !last->data.empty()));
    Check(buf.GetSize() == (found ? last->data.size() : 0));
    Check(!found || std::memcmp(buf.GetValue(), last->data.data(), buf.GetSize()) == 0);
    if (key == 54) {
      ShapesAndSignsCommandParam param;
      Check(param.LoadParam(buf) == found);
    } else if (key == 55) {
      HoleCommandParam param;
      Check(param.LoadParam(buf) == found);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<byte> input(data, data + size);
  const std::vector<Record> records = Lenient(input);

  Put(input);
  ReadAsOwners(records);

  // Merging writer with a record derived from the input.
  const Record edit{55,
                    std::vector<byte>(input.begin(), input.begin() + std::min<size_t>(size, 9))};
  {
    std::vector<byte> copy = edit.data;
    CFG cfg(edit.key, static_cast<int>(copy.size()), copy.empty() ? nullptr : copy.data());
    Check(cfg.ReadCfg());
    Check(cfg.WriteCfg());
  }
  const std::vector<byte> merged = Stored();
  std::vector<Record> expected = Merged(records, edit);
  if (edit.data.empty()) {
    // A writer without a record writes back what it read, records of its key included.
    expected.clear();
    for (const Record& r : records)
      if (!r.data.empty()) expected.push_back(r);
  }
  Check(Strict(merged) == expected);
  ReadAsOwners(expected);

  // Storing without reading, from the damaged file again: the other records survive.
  Put(input);
  const Record stored{34, {0x01, 0x02}};
  {
    CBuf buf;
    buf.Add(stored.data.data(), static_cast<uint32_t>(stored.data.size()));
    CFG cfg(stored.key);
    cfg.SetCommandParam(stored.key, buf);
    Check(cfg.WriteCfg());
  }
  Check(Strict(Stored()) == Merged(records, stored));
  return 0;
}
