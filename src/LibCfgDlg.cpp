#include "LibCfgDlg.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

#include "LibFiles.h"
#include "LibFunctions.h"

namespace fs = std::filesystem;

namespace {

constexpr int32_t kCfgFormat = 1;
constexpr uint64_t kHeaderSize = 8;
constexpr uint64_t kRecordHeaderSize = 8;
// Far above any record the library writes: a larger size is damage, not a record.
constexpr uint32_t kMaxRecordSize = 16u << 20;

void AppendUInt32(std::string& bytes, uint32_t v) {
  byte le[4];
  PutUInt32(le, v);
  bytes.append(reinterpret_cast<const char*>(le), sizeof le);
}

// Puts edit in place of the first record of its key and drops any later record of that key, so
// that what was stored is what a reader finds; a new key goes to the end.
template <class Ptr>
void MergeRecord(std::vector<Ptr>& records, Ptr edit) {
  const int key = edit->numberCommand;
  auto first = std::find_if(records.begin(), records.end(),
                            [key](const Ptr& r) { return r->numberCommand == key; });
  if (first == records.end()) {
    records.push_back(std::move(edit));
    return;
  }
  *first = std::move(edit);
  records.erase(std::remove_if(std::next(first), records.end(),
                               [key](const Ptr& r) { return r->numberCommand == key; }),
                records.end());
}

// Makes the rename itself durable; a folder that cannot be synced does not undo the new file.
void SyncFolder(const fs::path& file) {
  fs::path folder = file.parent_path();
  if (folder.empty()) folder = ".";
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

fs::path GetCfgFileName() {
  zvapi::ISystemSettingsPtr settings = GetSystemSettings();
  if (!settings) return {};
  // A folder name without a file-system form: the file is then simply not found.
  const fs::path folder = zl::HostPath(settings->GetSystemPath(zvapi::zvConfigurations));
  return folder.empty() ? fs::path() : folder / "zellib.cfg";
}

// ---------------------------------------------------------------------------------------------
// StructCFG

StructCFG::StructCFG(int command, size_t size, const byte* data)
    : numberCommand(command), countByte(0) {
  SetData(data, size);
}

StructCFG::~StructCFG() { delete[] m_data; }

void StructCFG::SetData(const byte* data, size_t size) {
  byte* copy = nullptr;
  if (size && data) {
    copy = new byte[size];
    std::memcpy(copy, data, size);
  }
  delete[] m_data;
  m_data = copy;
  countByte = copy ? size : 0;
}

std::unique_ptr<StructCFG> StructCFG::Read(std::FILE* file, uint64_t& bytesLeft) {
  if (bytesLeft < kRecordHeaderSize) return nullptr;
  byte head[kRecordHeaderSize];
  if (std::fread(head, 1, sizeof head, file) != sizeof head) return nullptr;
  bytesLeft -= kRecordHeaderSize;
  const auto key = static_cast<int32_t>(GetUInt32(head));
  const uint32_t size = GetUInt32(head + 4);
  // The size of a damaged record is not trusted with an allocation.
  if (size > bytesLeft || size > kMaxRecordSize) return nullptr;
  auto record = std::make_unique<StructCFG>(key, 0, nullptr);
  if (size) {
    record->m_data = new byte[size];
    record->countByte = size;
    if (std::fread(record->m_data, 1, size, file) != size) return nullptr;
    bytesLeft -= size;
  }
  return record;
}

void StructCFG::AppendTo(std::string& bytes) const {
  if (!HasData()) return;
  AppendUInt32(bytes, static_cast<uint32_t>(numberCommand));
  AppendUInt32(bytes, static_cast<uint32_t>(countByte));
  bytes.append(reinterpret_cast<const char*>(m_data), countByte);
}

// ---------------------------------------------------------------------------------------------
// CFG

CFG::CFG(int command) : m_command(command), m_nameCfgFile(GetCfgFileName()), m_writeOrRead(false) {}

CFG::CFG(int command, int size, byte* data)
    : m_command(command), m_nameCfgFile(GetCfgFileName()), m_writeOrRead(true) {
  if (size > 0 && data)
    m_curentCommParam = std::make_unique<StructCFG>(command, static_cast<size_t>(size), data);
}

CFG::~CFG() = default;

CFG::FileState CFG::LoadFile(Records& records) const {
  if (m_nameCfgFile.empty()) return FileState::absent;
  uint64_t bytesLeft = 0;
  const int fd = zl::OpenRegularFile(m_nameCfgFile, &bytesLeft);
  if (fd < 0) return errno == ENOENT ? FileState::absent : FileState::unreadable;
  std::FILE* file = ::fdopen(fd, "rb");
  if (!file) {
    ::close(fd);
    return FileState::unreadable;
  }
  byte head[kHeaderSize];
  // A file too short for its header holds no records.
  if (bytesLeft >= kHeaderSize && std::fread(head, 1, sizeof head, file) == sizeof head) {
    bytesLeft -= kHeaderSize;
    // The header's count is not trusted: a damaged one must not lose the records after it on
    // the next write. Reading takes every whole record and ends at the first one not there whole.
    while (std::unique_ptr<StructCFG> record = StructCFG::Read(file, bytesLeft))
      records.push_back(std::move(record));
  }
  std::fclose(file);
  return FileState::read;
}

bool CFG::ReadCfg() {
  Records file;
  const FileState state = LoadFile(file);

  if (!m_writeOrRead) {
    if (state != FileState::read) return false;
    for (auto& record : file)
      if (record->numberCommand == m_command) m_curentCommParam = std::move(record);
    return true;
  }

  Records edits;
  if (m_curentCommParam) edits.push_back(std::move(m_curentCommParam));
  for (auto& record : m_arrCfg) edits.push_back(std::move(record));
  m_arrCfg.clear();
  if (state != FileState::read) {
    m_arrCfg = std::move(edits);
    return false;
  }
  for (auto& edit : edits) MergeRecord(file, std::move(edit));
  m_arrCfg = std::move(file);
  m_holdsFile = true;
  return true;
}

bool CFG::WriteCfg() {
  if (m_nameCfgFile.empty()) return false;

  std::vector<const StructCFG*> merged;
  Records file;
  if (m_holdsFile) {
    for (const auto& record : m_arrCfg) merged.push_back(record.get());
  } else {
    // The records this object did not read are taken from the file now, so that storing one
    // record never loses the others. A file that is there but cannot be read is not replaced.
    if (LoadFile(file) == FileState::unreadable) return false;
    for (const auto& record : file) merged.push_back(record.get());
    if (m_writeOrRead && m_curentCommParam)
      MergeRecord<const StructCFG*>(merged, m_curentCommParam.get());
    for (const auto& record : m_arrCfg) MergeRecord<const StructCFG*>(merged, record.get());
  }
  return WriteFile(merged);
}

bool CFG::WriteFile(const std::vector<const StructCFG*>& records) const {
  std::string bytes;
  const auto count = std::count_if(records.begin(), records.end(),
                                   [](const StructCFG* r) { return r->HasData(); });
  AppendUInt32(bytes, static_cast<uint32_t>(kCfgFormat));
  AppendUInt32(bytes, static_cast<uint32_t>(count));
  for (const StructCFG* record : records) record->AppendTo(bytes);
  // A configuration the user may not write is refused and stays as it was.
  if (zl::ReplaceFileContents(m_nameCfgFile, bytes) != zl::WriteFault::none) return false;
  SyncFolder(m_nameCfgFile);
  return true;
}

size_t CFG::GetSize() {
  const StructCFG* record = GetCfg(false);
  return record ? record->countByte : 0;
}

void* CFG::GetData() {
  const StructCFG* record = GetCfg(false);
  return record && record->HasData() ? record->GetData() : nullptr;
}

bool CFG::GetCommandParam(int command, CBuf& buf) {
  m_command = command;
  const StructCFG* record = GetCfg(false);
  const bool found = record && record->HasData();
  if (found) {
    buf.SetSize(static_cast<uint32_t>(record->countByte));
    std::memcpy(buf.GetValue(), record->GetData(), record->countByte);
  } else {
    buf.SetSize(0);
  }
  buf.First();
  return found;
}

void CFG::SetCommandParam(int command, CBuf& buf) {
  m_command = command;
  // In read mode the record read is the file's; what is stored now is a change to merge.
  if (!m_writeOrRead && m_curentCommParam && m_curentCommParam->numberCommand == command)
    m_arrCfg.push_back(std::move(m_curentCommParam));
  StructCFG* record = GetCfg(true);
  record->SetData(buf.GetValue(), buf.GetSize());
  m_arrCfg.erase(std::remove_if(m_arrCfg.begin(), m_arrCfg.end(),
                                [record, command](const std::unique_ptr<StructCFG>& r) {
                                  return r.get() != record && r->numberCommand == command;
                                }),
                 m_arrCfg.end());
}

StructCFG* CFG::GetCfg(bool create) {
  if (m_curentCommParam && m_curentCommParam->numberCommand == m_command)
    return m_curentCommParam.get();
  for (const auto& record : m_arrCfg)
    if (record->numberCommand == m_command) return record.get();
  if (!create) return nullptr;
  m_arrCfg.push_back(std::make_unique<StructCFG>(m_command, 0, nullptr));
  return m_arrCfg.back().get();
}

// ---------------------------------------------------------------------------------------------
// ConfigDeleter

ConfigDeleter::ConfigDeleter() : m_nameCfgFile(GetCfgFileName()) { Remove(); }

ConfigDeleter::~ConfigDeleter() { Remove(); }

void ConfigDeleter::Remove() const noexcept {
  if (m_nameCfgFile.empty()) return;
  std::error_code ec;
  if (fs::exists(fs::symlink_status(m_nameCfgFile, ec))) fs::remove(m_nameCfgFile, ec);
}

// ---------------------------------------------------------------------------------------------
// Records 54 and 55

ShapesAndSignsCommandParam::ShapesAndSignsCommandParam()
    : m_hqvFileName(L"Shapes_and_signs.hqv"),
      m_hqvName(LoadStr(IDS_GEOMETRIC_SHAPES_START_FOLDER)) {
  std::wstring fullName;
  if (GetFullFileNameFromLibraryDir(m_hqvFileName, fullName)) m_hqvFileName = fullName;
}

bool ShapesAndSignsCommandParam::LoadParam(CBuf& buf) {
  if (buf.GetSize() == 0) return false;
  m_hqvFileName = buf.NextString();
  m_hqvName = buf.NextString();
  return true;
}

void ShapesAndSignsCommandParam::SaveParam(CBuf& buf) const {
  buf.AddString(m_hqvFileName);
  buf.AddString(m_hqvName);
}

HoleCommandParam::HoleCommandParam() {
  if (zvapi::ISystemSettingsPtr settings = GetSystemSettings())
    m_holeTemplateFolder = settings->GetSystemPath(zvapi::zvTemplates);
}

bool HoleCommandParam::LoadParam(CBuf& buf) {
  if (buf.GetSize() == 0) return false;
  m_holeTemplateFolder = buf.NextString();
  return true;
}

void HoleCommandParam::SaveParam(CBuf& buf) const { buf.AddString(m_holeTemplateFolder); }
