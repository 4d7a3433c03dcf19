#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "LibCfgDlg.h"
#include "Macro.h"
#include "SpcColumnsHandling/SpcColumnsData.h"
#include "seams.h"
#include "tests/child_process.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<byte>;

// Low byte first on any machine, since it shifts instead of copying memory: 1000 is 0x3E8 and
// gives E8 03 00 00.
Bytes U32(uint32_t v) {
  return {static_cast<byte>(v), static_cast<byte>(v >> 8), static_cast<byte>(v >> 16),
          static_cast<byte>(v >> 24)};
}

Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

Bytes Data(const std::string& s) { return Bytes(s.begin(), s.end()); }

// One record of zellib.cfg as it lies in the file.
Bytes Rec(int key, const Bytes& data) {
  // Eight bytes of header, then the data. The size written is the true one, so tests of damaged
  // records spell out the header with U32 instead.
  return Cat({U32(static_cast<uint32_t>(key)), U32(static_cast<uint32_t>(data.size())), data});
}

// The count is written as given and not checked against the records, which lets tests build
// headers that lie about their contents.
Bytes CfgFile(int32_t count, std::initializer_list<Bytes> records, int32_t format = 1) {
  Bytes out = Cat({U32(static_cast<uint32_t>(format)), U32(static_cast<uint32_t>(count))});
  for (const Bytes& r : records) out.insert(out.end(), r.begin(), r.end());
  return out;
}

Bytes Contents(const CBuf& buf) { return Bytes(buf.GetValue(), buf.GetValue() + buf.GetSize()); }

const Bytes kOld27 = Data("dim-old");
const Bytes kOld34 = Data("calc-old");
// Four bytes, shorter than both old records, so a replacement also moves whatever follows it in
// the file.
const Bytes kNew = Data("new!");
// Must stay below kOld27 and kOld34: constants at this level are initialized in the order of their
// definition. The file is 8 + 15 + 16 = 39 bytes long.
const Bytes kFile27And34 = CfgFile(2, {Rec(27, kOld27), Rec(34, kOld34)});

Bytes kFile27And34Count(int32_t count) { return CfgFile(count, {Rec(27, kOld27), Rec(34, kOld34)}); }

class CfgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    seams::Reset();
    // An array rather than a pointer to the literal, because mkdtemp writes the name it chose over
    // the X characters.
    char pattern[] = "/tmp/zellib_cfg_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    m_dir = pattern;
    m_cfg = m_dir / "zellib.cfg";
    seams::Get().folders[zvapi::zvConfigurations] = m_dir.wstring();
    seams::Get().folders[zvapi::zvTemplates] = L"/opt/zelvra/Templates";
  }
  void TearDown() override {
    // The overload with an error code keeps a failed removal from throwing out of TearDown.
    std::error_code ec;
    fs::remove_all(m_dir, ec);
    seams::Reset();
    // Still meaningful after the reset, because the count of live objects is not part of the state
    // that Reset() replaces.
    EXPECT_EQ(seams::LiveSettings(), 0) << "system settings not released";
  }

  void Put(const Bytes& bytes) const { PutAt(m_cfg, bytes); }
  // The stream is closed when the function returns, so the bytes are in the file before the code
  // under test opens it.
  static void PutAt(const fs::path& p, const Bytes& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }
  // An empty file gives empty bytes; a missing file or something other than a regular file gives
  // nullopt. The stream is opened before the kind is checked, so a FIFO in this place would block
  // the call.
  std::optional<Bytes> Stored() const {
    std::ifstream in(m_cfg, std::ios::binary);
    if (!in || !fs::is_regular_file(m_cfg)) return std::nullopt;
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // The order of the names is unspecified, so a comparison with a list works as it stands for one
  // entry at most; sort before expecting more.
  std::vector<std::string> FolderEntries() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(m_dir))
      names.push_back(e.path().filename().string());
    return names;
  }
  // The merging writer: CFG(key, size, data), ReadCfg, WriteCfg.
  static std::pair<bool, bool> Merge(int key, Bytes data) {
    // data is a parameter by value, which gives CFG a pointer it may write through and keeps the
    // bytes alive until WriteCfg has run.
    CFG cfg(key, static_cast<int>(data.size()), data.empty() ? nullptr : data.data());
    const bool read = cfg.ReadCfg();
    // Writes even when the read failed, since a first write finds no file. The pair tells the two
    // answers apart.
    return {read, cfg.WriteCfg()};
  }
  // What a reader of key finds; nullopt when ReadCfg fails.
  static std::optional<Bytes> Lookup(int key) {
    CFG cfg(key);
    if (!cfg.ReadCfg()) return std::nullopt;
    CBuf buf;
    // The answer is not used: a key without a record leaves buf empty, so Lookup gives empty bytes
    // for it and keeps nullopt for a file that cannot be read.
    cfg.GetCommandParam(key, buf);
    return Contents(buf);
  }

  fs::path m_dir;
  fs::path m_cfg;
};

// ---------------------------------------------------------------------------------------------
// File format

TEST_F(CfgTest, PathIsTheConfigurationsFolderAndZellibCfg) {
  EXPECT_EQ(GetCfgFileName(), m_cfg);
  seams::Get().hasSettings = false;
  // Without settings there is no folder to build on, and the answer is an empty path rather than a
  // bare file name.
  EXPECT_TRUE(GetCfgFileName().empty());
}

TEST_F(CfgTest, GoldenBytesOfANewFileWithRecord55) {
  HoleCommandParam param;
  param.m_holeTemplateFolder = L"abc";
  CBuf buf;
  param.SaveParam(buf);
  CFG cfg(55, static_cast<int>(buf.GetSize()), buf.GetValue());
  // False because no file exists yet; the write below must create it all the same.
  EXPECT_FALSE(cfg.ReadCfg());
  EXPECT_TRUE(cfg.WriteCfg());
  const Bytes expected = {
      0x01, 0x00, 0x00, 0x00,                                      // format number
      0x01, 0x00, 0x00, 0x00,                                      // record count
      0x37, 0x00, 0x00, 0x00,                                      // key 55
      0x0A, 0x00, 0x00, 0x00,                                      // data size
      0x03, 0x00, 0x00, 0x00, 0x61, 0x00, 0x62, 0x00, 0x63, 0x00,  // "abc"
  };
  EXPECT_EQ(Stored(), expected);
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"zellib.cfg"}) << "temporary file left";
}

TEST_F(CfgTest, GoldenBytesOfANewFileWithRecord34) {
  // Library "L", style 1, one common entry ("5", "A"), one section "S" without entries.
  AllVariables sets;
  ValueFromCalcSpc entry;
  entry.nameColumn = L"5";
  entry.nameValue = L"A";
  sets.commonVars.GetVarsArray().push_back(entry);
  // The section has a name and no entries, so its form ends with an entry count of 0.
  sets.varsBySections.emplace_back(std::vector<ValueFromCalcSpc>{}, std::wstring(L"S"));
  CBuf buf;
  WriteSpcRecord(buf, L"L", 1, sets);
  CFG cfg(34, static_cast<int>(buf.GetSize()), buf.GetValue());
  EXPECT_FALSE(cfg.ReadCfg());
  EXPECT_TRUE(cfg.WriteCfg());
  // The data size of 41 is the version 1, library 6, style 4, two counts 8, entry 6 + 6, section
  // name 6 and its entry count 4.
  const Bytes expected = {
      0x01, 0x00, 0x00, 0x00,                          // format number
      0x01, 0x00, 0x00, 0x00,                          // record count
      0x22, 0x00, 0x00, 0x00,                          // key 34
      0x29, 0x00, 0x00, 0x00,                          // data size 41
      0x02,                                            // record version
      0x01, 0x00, 0x00, 0x00, 0x4C, 0x00,              // "L"
      0x01, 0x00, 0x00, 0x00,                          // style 1
      0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00,  // one common entry, one section
      0x01, 0x00, 0x00, 0x00, 0x35, 0x00,              // "5"
      0x01, 0x00, 0x00, 0x00, 0x41, 0x00,              // "A"
      0x01, 0x00, 0x00, 0x00, 0x53, 0x00,              // "S"
      0x00, 0x00, 0x00, 0x00,                          // without entries
  };
  EXPECT_EQ(Stored(), expected);
}

// ---------------------------------------------------------------------------------------------
// Merging writer

struct MergeCase {
  const char* name;
  std::optional<Bytes> file;  // nullopt: no file
  int key;
  std::optional<Bytes> data;  // nullopt: null data with a size of 3
  // The expected answer of ReadCfg. It is true for damaged and empty files too; among these rows
  // only the missing file gives false.
  bool readsFile;
  Bytes expected;
};

TEST_F(CfgTest, MergingWriterKeepsTheOtherRecords) {
  // The expected files carry the true record count and format number 1, even where the input had
  // others, since the writer makes a new header. Of two records with one key the first place is
  // kept: 34, 27, 34 becomes 34, 27 with the new data. What follows a damaged record is lost in
  // the rewrite.
  const std::vector<MergeCase> cases = {
      {"replaces a record in place", kFile27And34, 34, kNew, true,
       CfgFile(2, {Rec(27, kOld27), Rec(34, kNew)})},
      {"replaces the first record in place", kFile27And34, 27, kNew, true,
       CfgFile(2, {Rec(27, kNew), Rec(34, kOld34)})},
      {"appends a new key", kFile27And34, 55, kNew, true,
       CfgFile(3, {Rec(27, kOld27), Rec(34, kOld34), Rec(55, kNew)})},
      {"no file", std::nullopt, 34, kNew, false, CfgFile(1, {Rec(34, kNew)})},
      {"size 0 writes the file back unchanged", kFile27And34, 34, Bytes{}, true, kFile27And34},
      {"null data writes the file back unchanged", kFile27And34, 34, std::nullopt, true,
       kFile27And34},
      {"two records of one key become one",
       CfgFile(3, {Rec(34, kOld34), Rec(27, kOld27), Rec(34, Data("later"))}), 34, kNew, true,
       CfgFile(2, {Rec(34, kNew), Rec(27, kOld27)})},
      {"count larger than the records", CfgFile(5, {Rec(27, kOld27), Rec(34, kOld34)}), 55, kNew,
       true, CfgFile(3, {Rec(27, kOld27), Rec(34, kOld34), Rec(55, kNew)})},
      {"huge count", CfgFile(0x7FFFFFFF, {Rec(27, kOld27)}), 55, kNew, true,
       CfgFile(2, {Rec(27, kOld27), Rec(55, kNew)})},
      // The count is a hint: every whole record is kept, whatever the header says.
      {"negative count", CfgFile(-1, {Rec(27, kOld27)}), 55, kNew, true,
       CfgFile(2, {Rec(27, kOld27), Rec(55, kNew)})},
      {"count 0", kFile27And34Count(0), 55, kNew, true,
       CfgFile(3, {Rec(27, kOld27), Rec(34, kOld34), Rec(55, kNew)})},
      {"count 1 of 2", kFile27And34Count(1), 55, kNew, true,
       CfgFile(3, {Rec(27, kOld27), Rec(34, kOld34), Rec(55, kNew)})},
      {"count 1 of 2, the second replaced", kFile27And34Count(1), 34, kNew, true,
       CfgFile(2, {Rec(27, kOld27), Rec(34, kNew)})},
      {"size beyond the file ends the reading",
       Cat({CfgFile(2, {Rec(27, kOld27)}), U32(34), U32(1000), Data("abc")}), 55, kNew, true,
       CfgFile(2, {Rec(27, kOld27), Rec(55, kNew)})},
      {"record header cut off", Cat({CfgFile(2, {Rec(27, kOld27)}), U32(34), Bytes{0x01}}), 55,
       kNew, true, CfgFile(2, {Rec(27, kOld27), Rec(55, kNew)})},
      {"file shorter than its header", Bytes{0x01, 0x00, 0x00}, 55, kNew, true,
       CfgFile(1, {Rec(55, kNew)})},
      {"empty file", Bytes{}, 55, kNew, true, CfgFile(1, {Rec(55, kNew)})},
      {"format number not checked", CfgFile(1, {Rec(27, kOld27)}, 7), 55, kNew, true,
       CfgFile(2, {Rec(27, kOld27), Rec(55, kNew)})},
      {"record without data is dropped", CfgFile(2, {Rec(27, {}), Rec(34, kOld34)}), 55, kNew, true,
       CfgFile(2, {Rec(34, kOld34), Rec(55, kNew)})},
  };
  for (const MergeCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The rows share one folder, so the result of the row before has to go; otherwise "no file"
    // would find one.
    fs::remove(m_cfg);
    if (c.file) Put(*c.file);
    bool read = false, written = false;
    if (c.data) {
      std::tie(read, written) = Merge(c.key, *c.data);
    } else {
      // Built here because Merge passes null only together with a size of 0, while this row needs
      // null with a size of 3.
      CFG cfg(c.key, 3, nullptr);
      read = cfg.ReadCfg();
      written = cfg.WriteCfg();
    }
    EXPECT_EQ(read, c.readsFile);
    EXPECT_TRUE(written);
    EXPECT_EQ(Stored(), c.expected);
  }
}

TEST_F(CfgTest, NegativeSizeIsNoRecord) {
  Put(kFile27And34);
  Bytes data = kNew;
  // The size is a signed int. Taken as unsigned, -4 would be a huge length; instead the object
  // behaves as if it had no record of its own.
  CFG cfg(34, -4, data.data());
  EXPECT_TRUE(cfg.ReadCfg());
  // The size now comes from the record found in the file, the 8 bytes of "calc-old".
  EXPECT_EQ(cfg.GetSize(), kOld34.size());
  EXPECT_TRUE(cfg.WriteCfg());
  EXPECT_EQ(Stored(), kFile27And34);
}

TEST_F(CfgTest, MergedRecordIsWhatAReaderFinds) {
  // With two records of one key the reader takes the later. A writer that replaced just the first
  // would leave "later" to be found, so the merge must also remove the duplicate.
  Put(CfgFile(2, {Rec(34, kOld34), Rec(34, Data("later"))}));
  EXPECT_EQ(Lookup(34), Data("later"));
  Merge(34, kNew);
  EXPECT_EQ(Lookup(34), kNew);
}

TEST_F(CfgTest, MergingWriterHoldsTheWholeFileAfterReading) {
  Put(kFile27And34);
  CFG cfg(55, static_cast<int>(kNew.size()), const_cast<byte*>(kNew.data()));
  ASSERT_TRUE(cfg.ReadCfg());
  CBuf buf;
  // Unlike an object built with a key alone, the merging writer answers for other keys too, and
  // for its own new record before anything is written.
  EXPECT_TRUE(cfg.GetCommandParam(27, buf));
  EXPECT_EQ(Contents(buf), kOld27);
  EXPECT_TRUE(cfg.GetCommandParam(55, buf));
  EXPECT_EQ(Contents(buf), kNew);
}

// ---------------------------------------------------------------------------------------------
// SetCommandParam

TEST_F(CfgTest, StoringWithoutReadingKeepsTheOtherRecords) {
  struct Case {
    const char* name;
    int key;
    Bytes data;
    Bytes expected;
  };
  // ReadCfg is not called in this test, so keeping the other records depends on the file being
  // read by the storing or writing call itself. An empty buffer here means removal, whereas a size
  // of 0 in the constructor leaves the record as it is.
  const std::vector<Case> cases = {
      {"new key", 55, kNew, CfgFile(3, {Rec(27, kOld27), Rec(34, kOld34), Rec(55, kNew)})},
      {"existing key", 27, kNew, CfgFile(2, {Rec(27, kNew), Rec(34, kOld34)})},
      {"empty buffer drops the key", 27, {}, CfgFile(1, {Rec(34, kOld34)})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Put(kFile27And34);
    CBuf buf;
    buf.Add(c.data.data(), static_cast<uint32_t>(c.data.size()));
    CFG cfg(c.key);
    cfg.SetCommandParam(c.key, buf);
    EXPECT_TRUE(cfg.WriteCfg());
    EXPECT_EQ(Stored(), c.expected);
  }
}

TEST_F(CfgTest, StoringAfterAReadModeRead) {
  Put(kFile27And34);
  // An object built with a key alone answers for record 34 and not for 27, yet the write must
  // still carry 27 over from the file.
  CFG cfg(34);
  ASSERT_TRUE(cfg.ReadCfg());
  CBuf buf;
  buf.Add(kNew.data(), static_cast<uint32_t>(kNew.size()));
  cfg.SetCommandParam(34, buf);
  CBuf got;
  // The stored value replaces the one read at once, before WriteCfg.
  EXPECT_TRUE(cfg.GetCommandParam(34, got));
  EXPECT_EQ(Contents(got), kNew);
  EXPECT_TRUE(cfg.WriteCfg());
  EXPECT_EQ(Stored(), CfgFile(2, {Rec(27, kOld27), Rec(34, kNew)}));
}

TEST_F(CfgTest, SetCommandParamOnAMergingWriter) {
  struct Case {
    const char* name;
    int key;
    Bytes data;
    Bytes expected;
  };
  const std::vector<Case> cases = {
      {"own key emptied is dropped", 34, {}, CfgFile(1, {Rec(27, kOld27)})},
      {"own key replaced", 34, kNew, CfgFile(2, {Rec(27, kOld27), Rec(34, kNew)})},
      {"another key is appended", 55, kNew,
       CfgFile(3, {Rec(27, kOld27), Rec(34, kOld34), Rec(55, kNew)})},
      {"another existing key is replaced", 27, kNew, CfgFile(2, {Rec(27, kNew), Rec(34, kOld34)})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Put(kFile27And34);
    // Three arguments make it a merging writer even with no data, so it keeps the whole file and
    // has no record of its own until SetCommandParam gives it one.
    CFG cfg(34, 0, nullptr);
    ASSERT_TRUE(cfg.ReadCfg());
    CBuf buf;
    buf.Add(c.data.data(), static_cast<uint32_t>(c.data.size()));
    cfg.SetCommandParam(c.key, buf);
    EXPECT_TRUE(cfg.WriteCfg());
    EXPECT_EQ(Stored(), c.expected);
  }
}

TEST_F(CfgTest, SetCommandParamStoresTheWholeBufferWhateverTheCursor) {
  CBuf buf;
  buf.AddT(1);
  buf.AddT(2);
  int v;
  // Moves the cursor to 4 of 8 bytes; a store that began at the cursor would lose the first int.
  buf.NextT(v);
  CFG cfg(55);
  cfg.SetCommandParam(55, buf);
  ASSERT_TRUE(cfg.WriteCfg());
  EXPECT_EQ(Lookup(55), Cat({U32(1), U32(2)}));
}

TEST_F(CfgTest, WritingTwiceGivesTheSameFile) {
  Put(kFile27And34);
  CFG cfg(55);
  CBuf buf;
  buf.Add(kNew.data(), static_cast<uint32_t>(kNew.size()));
  cfg.SetCommandParam(55, buf);
  ASSERT_TRUE(cfg.WriteCfg());
  const auto first = Stored();
  // The file now holds record 55 already, so the second write must replace it instead of appending
  // it again.
  ASSERT_TRUE(cfg.WriteCfg());
  EXPECT_EQ(Stored(), first);
}

// ---------------------------------------------------------------------------------------------
// Read mode

TEST_F(CfgTest, ReadModeFindsTheRecordOfItsKey) {
  struct Case {
    const char* name;
    std::optional<Bytes> file;
    int key;
    bool readsFile;
    std::optional<Bytes> found;  // nullopt: no record
  };
  // The row with a count of 9 looks for key 0 on purpose: a reader that took the absent records
  // for zeroed headers would find one. The size 0xFFFFFFF0 ends the reading, so even the intact
  // record 34 behind it is not found.
  const std::vector<Case> cases = {
      {"present", kFile27And34, 34, true, kOld34},
      {"absent key", kFile27And34, 55, true, std::nullopt},
      {"no file", std::nullopt, 34, false, std::nullopt},
      {"later record of a key wins", CfgFile(2, {Rec(34, kOld34), Rec(34, kNew)}), 34, true, kNew},
      {"missing records are ignored", CfgFile(9, {Rec(27, kOld27)}), 0, true, std::nullopt},
      {"record cut off by the end of the file",
       Cat({CfgFile(2, {Rec(27, kOld27)}), U32(34), U32(9), Data("calc")}), 34, true, std::nullopt},
      {"records after a damaged one are not read",
       Cat({CfgFile(2, {}), U32(27), U32(0xFFFFFFF0), Rec(34, kOld34)}), 34, true, std::nullopt},
      {"record without data", CfgFile(1, {Rec(34, {})}), 34, true, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(m_cfg);
    if (c.file) Put(*c.file);
    CFG cfg(c.key);
    EXPECT_EQ(cfg.ReadCfg(), c.readsFile);
    CBuf buf;
    // Old content and a moved cursor show that GetCommandParam empties and rewinds the buffer also
    // when it finds nothing.
    buf.AddT(77);
    buf.NextByte();
    EXPECT_EQ(cfg.GetCommandParam(c.key, buf), c.found.has_value());
    EXPECT_EQ(Contents(buf), c.found.value_or(Bytes{}));
    byte unused;
    EXPECT_EQ(buf.Next(&unused, 0), 0u) << "cursor not at the start";
    EXPECT_EQ(cfg.GetSize(), c.found ? c.found->size() : 0u);
    // GetData is null exactly when there is no record, in line with a GetSize of 0.
    EXPECT_EQ(cfg.GetData() != nullptr, c.found.has_value());
    if (c.found) {
      EXPECT_EQ(std::memcmp(cfg.GetData(), c.found->data(), c.found->size()), 0);
    }
  }
}

TEST_F(CfgTest, ReadModeAnswersOnlyForItsOwnKey) {
  Put(kFile27And34);
  CFG cfg(27);
  ASSERT_TRUE(cfg.ReadCfg());
  CBuf buf;
  // Record 34 is in the file, but this object was built for 27; the refusal must also leave buf
  // empty.
  EXPECT_FALSE(cfg.GetCommandParam(34, buf));
  EXPECT_EQ(buf.GetSize(), 0u);
  EXPECT_TRUE(cfg.GetCommandParam(27, buf));
}

TEST_F(CfgTest, ReadingLeavesTheFileAlone) {
  Put(kFile27And34);
  {
    // Each object is destroyed before the file is compared, so a write from a destructor would
    // show as well.
    CFG cfg(34);
    cfg.ReadCfg();
  }
  {
    CFG cfg(34, 4, const_cast<byte*>(kNew.data()));
    cfg.ReadCfg();
  }
  EXPECT_EQ(Stored(), kFile27And34);
}

// ---------------------------------------------------------------------------------------------
// Failures

TEST_F(CfgTest, NoSettings) {
  Put(kFile27And34);
  // Put worked from the fixture's own path; from here on the code under test has no way to find
  // that file and must fail without touching it.
  seams::Get().hasSettings = false;
  CFG reader(34);
  EXPECT_FALSE(reader.ReadCfg());
  EXPECT_EQ(reader.GetSize(), 0u);
  auto [read, written] = Merge(34, kNew);
  EXPECT_FALSE(read);
  EXPECT_FALSE(written);
  EXPECT_EQ(Stored(), kFile27And34);
}

TEST_F(CfgTest, FolderNameWithoutAFileSystemForm) {
  // A lone surrogate has no form in a file name, so converting the path fails. The failure has to
  // end in an empty path and refusals, not in an exception.
  seams::Get().folders[zvapi::zvConfigurations] = m_dir.wstring() + L"/\xD800";
  EXPECT_TRUE(GetCfgFileName().empty());
  // Both start true, so the checks for false also prove that Merge returned.
  std::pair<bool, bool> result{true, true};
  EXPECT_NO_THROW(result = Merge(34, kNew));
  EXPECT_FALSE(result.first);
  EXPECT_FALSE(result.second);
  EXPECT_NO_THROW({ ConfigDeleter deleter; });
  EXPECT_TRUE(FolderEntries().empty());
}

TEST_F(CfgTest, MissingFolder) {
  seams::Get().folders[zvapi::zvConfigurations] = (m_dir / "missing").wstring();
  auto [read, written] = Merge(34, kNew);
  EXPECT_FALSE(read);
  EXPECT_FALSE(written);
  // The writer does not create a missing configuration folder; it reports failure.
  EXPECT_FALSE(fs::exists(m_dir / "missing"));
}

TEST_F(CfgTest, FolderThatIsAFile) {
  const fs::path notAFolder = m_dir / "settings";
  PutAt(notAFolder, Data("plain file"));
  seams::Get().folders[zvapi::zvConfigurations] = notAFolder.wstring();
  auto [read, written] = Merge(34, kNew);
  EXPECT_FALSE(read);
  EXPECT_FALSE(written);
  EXPECT_TRUE(fs::is_regular_file(notAFolder));
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"settings"});
}

// A configuration the user may not write is refused and left as it was, byte for byte and with
// its mode, by the merging writer and by a store without reading alike; one the user may write is
// replaced and keeps its mode. Run as an ordinary user in a folder of that user's, where only the
// file's own mode stands in the way.
TEST_F(CfgTest, AConfigurationTheUserMayNotWriteIsRefusedAndLeftAsItWas) {
  const child_process::Outcome outcome = child_process::AsOrdinaryUser(m_dir, [&] {
    // Failures are collected as text and handed back through the Outcome, which the test checks
    // afterwards, rather than asserted inside the callback.
    std::string failures;
    struct Case {
      const char* name;
      mode_t mode;
      bool mergeFirst;  // ReadCfg before WriteCfg
    };
    for (Case c : {Case{"read-only, merging writer", 0444, true},
                   Case{"read-only, storing without reading", 0444, false},
                   Case{"writable, merging writer", 0640, true},
                   Case{"writable, storing without reading", 0604, false}}) {
      const std::string name = std::string(c.name) + ": ";
      // Works on the read-only file of the row before, because removing a name needs write
      // permission on the folder and not on the file.
      fs::remove(m_cfg);
      Put(kFile27And34);
      ::chmod(m_cfg.c_str(), c.mode);
      Bytes data = kNew;
      CFG cfg(34, static_cast<int>(data.size()), data.data());
      if (c.mergeFirst && !cfg.ReadCfg()) failures += name + "not read; ";
      // The owner's write bit: 0640 and 0604 have it, 0444 does not.
      const bool writable = (c.mode & 0200) != 0;
      // Replacing a file by renaming another over it needs permission on the folder alone, so the
      // refusal depends on the writer looking at the old file's own permission.
      if (cfg.WriteCfg() != writable) failures += name + "WriteCfg answered wrong; ";
      const Bytes expected = writable ? CfgFile(2, {Rec(27, kOld27), Rec(34, kNew)}) : kFile27And34;
      if (Stored() != expected) failures += name + "the file holds other bytes; ";
      struct stat st {};
      // The mask drops the file type bits that stat adds. The modes 0640 and 0604 differ, so one
      // fixed mode given to all new files would fail a row.
      if (::stat(m_cfg.c_str(), &st) != 0 || (st.st_mode & 07777) != c.mode)
        failures += name + "the mode changed; ";
      if (FolderEntries() != std::vector<std::string>{"zellib.cfg"})
        failures += name + "a file was left beside it; ";
    }
    return failures;
  });
  if (!outcome.skipped.empty()) GTEST_SKIP() << outcome.skipped;
  EXPECT_EQ(outcome.failure, "");
}

TEST_F(CfgTest, RewriteFailingPartWayLeavesTheOldFile) {
  // A file size limit makes the writes of the temporary file fail part-way, as a full disk
  // would; it binds the superuser too.
  Put(kFile27And34);
  // 64 KiB against the limit of 4096 bytes below: the write starts well and fails before its end,
  // while the old file of 39 bytes stays far under the limit.
  Bytes big(64 * 1024, 0x5A);
  rlimit old{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  // By default this signal ends the process; ignored, the oversized write returns an error that
  // the writer can handle.
  auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  // Only the soft limit is lowered, since an ordinary process may raise that again but not a
  // lowered hard limit.
  small.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  // The limit and the handler are put back right after this call, before any check can print, as
  // the limit would also cut off test output sent to a file.
  const auto [read, written] = Merge(34, big);
  ::setrlimit(RLIMIT_FSIZE, &old);
  ::signal(SIGXFSZ, oldHandler);

  EXPECT_TRUE(read);
  EXPECT_FALSE(written);
  EXPECT_EQ(Stored(), kFile27And34);
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"zellib.cfg"}) << "temporary file left";
}

TEST_F(CfgTest, ConfigPathHoldingAFolder) {
  // An empty folder under the file's name can be neither read as a configuration nor replaced by
  // one, and must still be a folder afterwards.
  fs::create_directory(m_cfg);
  auto [read, written] = Merge(34, kNew);
  EXPECT_FALSE(read);
  EXPECT_FALSE(written);
  EXPECT_TRUE(fs::is_directory(m_cfg));
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"zellib.cfg"});
}

// A FIFO in the file's place would block a plain open until a writer came: the file is opened
// without blocking and, not being a regular file, is unreadable and never replaced. An alarm
// ends the test program should the open block.
TEST_F(CfgTest, ConfigPathHoldingAFifo) {
  ASSERT_EQ(::mkfifo(m_cfg.c_str(), 0600), 0);
  ::alarm(20);
  EXPECT_EQ(Lookup(27), std::nullopt);
  auto [read, written] = Merge(34, kNew);
  CFG storer(27);
  CBuf buf;
  buf.Add(kNew.data(), static_cast<uint32_t>(kNew.size()));
  // Stores without reading first, so this path too is run while the alarm is set. Nothing is
  // written through this object.
  storer.SetCommandParam(27, buf);
  ::alarm(0);
  EXPECT_FALSE(read);
  EXPECT_FALSE(written);
  EXPECT_TRUE(fs::is_fifo(m_cfg));
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"zellib.cfg"});
}

// A record larger than any the library writes is damage: a sparse file with a record claiming
// nearly all of 4 GiB is not read into memory, and the records before it are kept.
TEST_F(CfgTest, RecordsAboveTheSizeCapEndTheReading) {
  struct Case {
    const char* name;
    uint32_t size;
    bool kept;
  };
  // The limit itself is still accepted: 16 MiB is 16777216 bytes, and a record of 16777217 ends
  // the reading.
  const Case cases[] = {
      {"nearly 4 GiB", 0xFFFFFFF0u, false},
      {"just above 16 MiB", (16u << 20) + 1, false},
      {"16 MiB", 16u << 20, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Put(Cat({CfgFile(2, {Rec(27, kOld27)}), U32(34), U32(c.size)}));
    // Extends the file by the claimed size without writing data, so the record is complete on disk
    // and nothing but its size can be the reason to refuse it.
    fs::resize_file(m_cfg, fs::file_size(m_cfg) + c.size);
    EXPECT_EQ(Lookup(27), kOld27);
    const std::optional<Bytes> big = Lookup(34);
    // A refused record does not fail ReadCfg. The file counts as read and the key as absent, which
    // Lookup shows as empty bytes.
    ASSERT_TRUE(big.has_value());
    EXPECT_EQ(big->size(), c.kept ? c.size : 0u);
    fs::remove(m_cfg);
  }
}

// ---------------------------------------------------------------------------------------------
// ConfigDeleter

TEST_F(CfgTest, ConfigDeleterRemovesTheFileAtStartAndEnd) {
  Put(kFile27And34);
  {
    // The constructor removes the file left from before, and the end of the block removes the one
    // that Merge creates in between.
    ConfigDeleter deleter;
    EXPECT_FALSE(fs::exists(m_cfg));
    Merge(55, kNew);
    EXPECT_TRUE(fs::exists(m_cfg));
  }
  EXPECT_FALSE(fs::exists(m_cfg));
}

TEST_F(CfgTest, ConfigDeleterAbsorbsWhatItCannotRemove) {
  struct Case {
    const char* name;
    std::function<void()> prepare;
    bool leftInPlace;
  };
  // A folder with content stays because a plain removal refuses it; the link is removed itself,
  // without its missing target being needed.
  const std::vector<Case> cases = {
      {"no file", [] {}, false},
      {"no settings", [] { seams::Get().hasSettings = false; }, false},
      {"dangling link", [this] { fs::create_symlink(m_dir / "nowhere", m_cfg); }, false},
      {"folder with content",
       [this] {
         fs::create_directory(m_cfg);
         PutAt(m_cfg / "inside", Data("x"));
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.prepare();
    // The object lives and dies inside the braces, so its constructor and its destructor both meet
    // the obstacle.
    EXPECT_NO_THROW({ ConfigDeleter deleter; });
    // Looks at the entry itself: exists() on the path would follow the dangling link and report it
    // as gone even if it were still there.
    EXPECT_EQ(fs::exists(fs::symlink_status(m_cfg)), c.leftInPlace);
    std::error_code ec;
    fs::remove_all(m_cfg, ec);
    // The rows share one fixture, so the row without settings must not spoil the ones after it.
    seams::Get().hasSettings = true;
  }
}

// ---------------------------------------------------------------------------------------------
// Records 54 and 55

TEST_F(CfgTest, ShapesAndSignsDefaults) {
  // Set before the object is made, because the constructor takes its default name from this text.
  seams::Get().texts[20002] = L"Geometric shapes";
  ShapesAndSignsCommandParam plain;
  EXPECT_EQ(plain.m_hqvFileName, L"Shapes_and_signs.hqv");
  EXPECT_EQ(plain.m_hqvName, L"Geometric shapes");

  // Once the library folder has the file, the default becomes its full path; until then it is the
  // bare name.
  seams::Get().libraryFiles[L"Shapes_and_signs.hqv"] = L"/opt/zelvra/Shapes_and_signs.hqv";
  ShapesAndSignsCommandParam found;
  EXPECT_EQ(found.m_hqvFileName, L"/opt/zelvra/Shapes_and_signs.hqv");
}

TEST_F(CfgTest, HoleTemplateFolderDefaults) {
  EXPECT_EQ(HoleCommandParam().m_holeTemplateFolder, L"/opt/zelvra/Templates");
  // Without settings there is no templates folder to ask for, and the default is an empty text.
  seams::Get().hasSettings = false;
  EXPECT_EQ(HoleCommandParam().m_holeTemplateFolder, L"");
}

// Uses the buffer's own writer, so the rows built with it test how LoadParam treats records and
// not the stored form of a text.
Bytes TextBytes(const std::wstring& s) {
  CBuf buf;
  buf.AddString(s);
  return Contents(buf);
}

TEST_F(CfgTest, ShapesAndSignsLoadParam) {
  seams::Get().texts[20002] = L"Start";
  struct Case {
    const char* name;
    Bytes record;
    bool loads;
    std::wstring file;
    std::wstring folder;
  };
  // LoadParam answers false for the empty record alone and then keeps both defaults. For any other
  // row both members are replaced, so a second text that is missing or cut off gives an empty
  // name, not the default "Start". In the last row the count claims 5 units, 10 bytes, and one
  // byte is there.
  const std::vector<Case> cases = {
      {"empty record keeps the defaults", {}, false, L"Shapes_and_signs.hqv", L"Start"},
      {"one text", TextBytes(L"a.hqv"), true, L"a.hqv", L""},
      {"two texts", Cat({TextBytes(L"a.hqv"), TextBytes(L"Signs")}), true, L"a.hqv", L"Signs"},
      {"second text cut off", Cat({TextBytes(L"a.hqv"), U32(5), Data("S")}), true, L"a.hqv", L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CBuf buf;
    buf.Add(c.record.data(), static_cast<uint32_t>(c.record.size()));
    ShapesAndSignsCommandParam param;
    EXPECT_EQ(param.LoadParam(buf), c.loads);
    EXPECT_EQ(param.m_hqvFileName, c.file);
    EXPECT_EQ(param.m_hqvName, c.folder);
  }
}

TEST_F(CfgTest, ShapesAndSignsSaveParamGoldenBytes) {
  ShapesAndSignsCommandParam param;
  param.m_hqvFileName = L"a";
  param.m_hqvName = L"b";
  CBuf buf;
  param.SaveParam(buf);
  // Two texts back to back, file name first, with no version byte: 2 * (4 + 2) = 12 bytes.
  EXPECT_EQ(Contents(buf),
            (Bytes{0x01, 0x00, 0x00, 0x00, 0x61, 0x00, 0x01, 0x00, 0x00, 0x00, 0x62, 0x00}));
}

TEST_F(CfgTest, HoleTemplateFolderLoadParam) {
  struct Case {
    const char* name;
    Bytes record;
    bool loads;
    std::wstring folder;
  };
  // Two bytes are too few even for the count, yet the record is not empty: LoadParam answers true
  // and the folder becomes empty instead of keeping the default.
  const std::vector<Case> cases = {
      {"empty record keeps the default", {}, false, L"/opt/zelvra/Templates"},
      {"folder", TextBytes(L"abc"), true, L"abc"},
      {"non-BMP folder name", TextBytes(L"/h/\U0001F4C1"), true, L"/h/\U0001F4C1"},
      {"cut off", Bytes{0x01, 0x00}, true, L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CBuf buf;
    buf.Add(c.record.data(), static_cast<uint32_t>(c.record.size()));
    HoleCommandParam param;
    EXPECT_EQ(param.LoadParam(buf), c.loads);
    EXPECT_EQ(param.m_holeTemplateFolder, c.folder);
  }
}

TEST_F(CfgTest, HoleTemplateFolderThroughTheFile) {
  Put(kFile27And34);
  HoleCommandParam stored;
  // The character outside the BMP is stored as two units, so the path must survive being split and
  // joined again on its way through the file.
  stored.m_holeTemplateFolder = L"/data/\U0001F529 holes";
  CBuf out;
  stored.SaveParam(out);
  // Takes the answer of WriteCfg, the second of the pair. Contents copies the buffer, so Merge
  // owns the bytes it passes on.
  ASSERT_TRUE(Merge(55, Contents(out)).second);

  CFG cfg(55);
  ASSERT_TRUE(cfg.ReadCfg());
  CBuf in;
  ASSERT_TRUE(cfg.GetCommandParam(55, in));
  HoleCommandParam loaded;
  EXPECT_TRUE(loaded.LoadParam(in));
  EXPECT_EQ(loaded.m_holeTemplateFolder, stored.m_holeTemplateFolder);
  // Adding record 55 must not disturb the records that were in the file before.
  EXPECT_EQ(Lookup(27), kOld27);
}

}  // namespace
