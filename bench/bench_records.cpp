// Parameter records: a hole-sized record written and read back through CBuf, against a plain
// copy of the same bytes; zellib.cfg with 100 records read, merged and rewritten.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "LibCfgDlg.h"
#include "Macro.h"
#include "seams.h"

namespace fs = std::filesystem;

namespace {

// Plain enums with no fixed underlying type: AddT gets them as they are, so an enumerator's
// position is its stored value (dtBlind 1, htCounterbored 2), and reordering them or narrowing the
// type changes the record.
enum HoleView { hvSide, hvTop };
enum DrillType { dtThrough, dtBlind };
enum HoleType { htSimple, htCountersunk, htCounterbored };
enum ConicBuildType { cbAngle, cbDiameter };
enum ZenkBuildType { zbDepth, zbDiameter };

// The fields of a hole's record: 199 bytes when stored.
struct HoleRecord {
  byte version = 3;
  HoleView view = hvSide;
  DrillType drill = dtBlind;
  HoleType type = htCounterbored;
  ConicBuildType conic = cbAngle;
  ZenkBuildType zenk = zbDiameter;
  double values[17] = {12.5, 30, 118, 0, 0, 1.25, 20, 8, 90, 45, 0.5, 100, 200, 1, 2, 3, 4};
  bool flags[6] = {true, false, true, true, false, true};
  int counts[2] = {4, 17};
  std::wstring thread = L"M12x1.25";
  std::wstring fit = L"H7";
};

// The order of the calls is the record's layout: no field name or tag is passed, so Read must take
// the fields in the same order and with the same types.
void Write(const HoleRecord& r, CBuf& buf) {
  buf.AddByte(r.version);
  buf.AddT(r.view);
  buf.AddT(r.drill);
  buf.AddT(r.type);
  buf.AddT(r.conic);
  buf.AddT(r.zenk);
  for (double v : r.values) buf.AddT(v);
  for (bool f : r.flags) buf.AddT(f);
  for (int c : r.counts) buf.AddT(c);
  buf.AddString(r.thread);
  buf.AddString(r.fit);
}

void Read(CBuf& buf, HoleRecord& r) {
  r.version = buf.NextByte();
  buf.NextT(r.view);
  buf.NextT(r.drill);
  buf.NextT(r.type);
  buf.NextT(r.conic);
  buf.NextT(r.zenk);
  for (double& v : r.values) buf.NextT(v);
  for (bool& f : r.flags) buf.NextT(f);
  for (int& c : r.counts) buf.NextT(c);
  r.thread = buf.NextString();
  r.fit = buf.NextString();
}

// Records handled between two clock readings, so that the cost of Clock::now() is spread over 64
// of them instead of swamping a copy of some 200 bytes.
constexpr int kBatch = 64;

void BM_HoleRecordCBufVsMemcpy(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const HoleRecord source;
  std::vector<byte> stored;
  {
    // A throwaway buffer yields the stored form once, so the memcpy side moves exactly as many
    // bytes as CBuf holds for this record.
    CBuf buf;
    Write(source, buf);
    stored.assign(buf.GetValue(), buf.GetValue() + buf.GetSize());
  }
  std::vector<byte> copyTo(stored.size()), copyBack(stored.size());
  Clock::duration cbufTime{}, memcpyTime{};
  HoleRecord target;

  for (auto _ : state) {
    const auto t0 = Clock::now();
    for (int i = 0; i < kBatch; ++i) {
      CBuf buf;
      Write(source, buf);
      // Reads from the buffer just filled, with no rewind between; a new CBuf for each record puts
      // its construction and growth into the measured cost.
      Read(buf, target);
      benchmark::DoNotOptimize(target);
    }
    const auto t1 = Clock::now();
    for (int i = 0; i < kBatch; ++i) {
      std::memcpy(copyTo.data(), stored.data(), stored.size());
      benchmark::ClobberMemory();
      std::memcpy(copyBack.data(), copyTo.data(), copyTo.size());
      // Passing the pointer out and then clobbering memory makes the copied bytes count as
      // observed; without it the compiler could drop the copy.
      benchmark::DoNotOptimize(copyBack.data());
      benchmark::ClobberMemory();
    }
    const auto t2 = Clock::now();
    cbufTime += t1 - t0;
    memcpyTime += t2 - t1;
  }
  // Each iteration handles kBatch records on either side: 10 iterations make 640 records. The
  // benchmark's own time covers both loops together, so these counters carry the comparison.
  const double records = static_cast<double>(state.iterations()) * kBatch;
  const double cbufNs = std::chrono::duration<double, std::nano>(cbufTime).count() / records;
  const double memcpyNs = std::chrono::duration<double, std::nano>(memcpyTime).count() / records;
  state.counters["record_bytes"] = static_cast<double>(stored.size());
  state.counters["cbuf_ns"] = cbufNs;
  state.counters["memcpy_ns"] = memcpyNs;
  // A coarse clock may measure no time at all for the copies; the ratio is then reported as 0
  // instead of dividing by zero.
  state.counters["cbuf_per_memcpy"] = memcpyNs > 0 ? cbufNs / memcpyNs : 0;
}
BENCHMARK(BM_HoleRecordCBufVsMemcpy);

// ---------------------------------------------------------------------------------------------
// zellib.cfg of 100 records

constexpr int kRecords = 100;
constexpr int kFirstKey = 1000;
// Key 1050, one that Fill writes, so the lookup finds a record and the merges replace one instead
// of adding a 101st.
constexpr int kProbeKey = kFirstKey + kRecords / 2;

class CfgFolder {
 public:
  CfgFolder() {
    // A writable array, since mkdtemp replaces the X's in place.
    char pattern[] = "/tmp/zellib_bench_cfg_XXXXXX";
    if (::mkdtemp(pattern)) m_dir = pattern;
    // Points the library's configuration folder at the temporary one, so a CfgFolder must exist
    // before any CFG reads or writes.
    seams::Get().folders[zvapi::zvConfigurations] = m_dir.wstring();
  }
  ~CfgFolder() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(m_dir, ec);
  }
  // A fresh file of kRecords records of 40 to 200 bytes.
  void Fill() const {
    fs::remove(m_dir / "zellib.cfg");
    for (int i = 0; i < kRecords; ++i) {
      // Sizes vary with i: 0 gives 40 bytes, 1 gives 77, and 5 gives 40 + 185 % 161 = 64.
      std::vector<byte> data(40 + (i * 37) % 161, static_cast<byte>(i));
      CFG cfg(kFirstKey + i, static_cast<int>(data.size()), data.data());
      // The result is ignored because the first pass has no file to read yet; each pass then
      // rewrites the file with one more record.
      cfg.ReadCfg();
      cfg.WriteCfg();
    }
  }
  uint64_t FileSize() const { return fs::file_size(m_dir / "zellib.cfg"); }

 private:
  fs::path m_dir;
};

void BM_CfgRead(benchmark::State& state) {
  CfgFolder folder;
  folder.Fill();
  for (auto _ : state) {
    // Constructed inside the loop so that every iteration reads the file again.
    CFG cfg(kProbeKey);
    CBuf buf;
    const bool ok = cfg.ReadCfg() && cfg.GetCommandParam(kProbeKey, buf);
    benchmark::DoNotOptimize(ok);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * folder.FileSize()));
}
BENCHMARK(BM_CfgRead);

void BM_CfgMergeAndRewrite(benchmark::State& state) {
  CfgFolder folder;
  folder.Fill();
  HoleRecord record;
  CBuf buf;
  Write(record, buf);
  for (auto _ : state) {
    CFG cfg(kProbeKey, static_cast<int>(buf.GetSize()), buf.GetValue());
    const bool ok = cfg.ReadCfg() && cfg.WriteCfg();
    benchmark::DoNotOptimize(ok);
  }
  // The size is taken after the loop, when the probe record, 119 bytes from Fill, has already been
  // replaced by the hole record.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * folder.FileSize()));
}
BENCHMARK(BM_CfgMergeAndRewrite)->Unit(benchmark::kMicrosecond);

// Storing without reading first: the merge happens inside WriteCfg.
void BM_CfgStoreAndRewrite(benchmark::State& state) {
  CfgFolder folder;
  folder.Fill();
  HoleRecord record;
  CBuf buf;
  Write(record, buf);
  for (auto _ : state) {
    CFG cfg(kProbeKey);
    // The record is handed over here instead of through the constructor, and no ReadCfg precedes
    // WriteCfg.
    cfg.SetCommandParam(kProbeKey, buf);
    const bool ok = cfg.WriteCfg();
    benchmark::DoNotOptimize(ok);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * folder.FileSize()));
}
BENCHMARK(BM_CfgStoreAndRewrite)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
