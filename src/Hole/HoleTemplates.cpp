// Saving the parameters of a hole as a template file and loading them again; the folder of the
// last template is remembered while the library is loaded and in record 55 of the configuration.
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <sstream>
#include <string_view>

#include "Hole/HoleBase.h"
#include "Hole/HoleTemplateFile.h"
#include "LibCfgDlg.h"
#include "LibFiles.h"
#include "LibFunctions.h"
#include "zellib.h"

namespace {

constexpr int kHoleTemplateCommand = 55;

std::wstring holeTemplateFolder;

void WarnFolderNotSaved() {
  LibMessage(IDS_ERROR_SAVING_TEMPL_HOLE, zvapi::zvMessageWarning, zvapi::zvButtonSetOk, false);
}

std::wstring FolderOf(const std::wstring& path) {
  return zl::HostName(zl::HostPath(path).parent_path());
}

// The bytes of an open template file, as many as a template can hold: anything after its record
// is ignored.
std::string ReadTemplateBytes(int fd) {
  std::string bytes;
  char block[4096];
  while (bytes.size() < kHoleTemplateHeaderSize + kMaxHoleTemplateRecord) {
    const ssize_t n = ::read(fd, block, sizeof block);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    bytes.append(block, size_t(n));
  }
  return bytes;
}

}  // namespace

void InitHoleTemplateFolder(std::wstring& holeTmpltFolder) {
  HoleCommandParam param;
  CFG cfg(kHoleTemplateCommand);
  if (cfg.ReadCfg()) {
    CBuf buf;
    if (cfg.GetCommandParam(kHoleTemplateCommand, buf)) {
      buf.First();
      param.LoadParam(buf);
    }
  }
  holeTmpltFolder = param.m_holeTemplateFolder;
}

std::wstring GetHoleTemplateFolder() {
  if (holeTemplateFolder.empty()) InitHoleTemplateFolder(holeTemplateFolder);
  return holeTemplateFolder;
}

bool StoreHoleTemplateFolder(const std::wstring& holeTmpltFolder) {
  if (holeTmpltFolder == holeTemplateFolder) return true;
  holeTemplateFolder = holeTmpltFolder;
  HoleCommandParam param;
  param.m_holeTemplateFolder = holeTmpltFolder;
  CBuf buf;
  param.SaveParam(buf);
  CFG cfg(kHoleTemplateCommand, static_cast<int>(buf.GetSize()), buf.GetValue());
  cfg.ReadCfg();
  return cfg.WriteCfg();
}

void HoleBase::SaveParamToFile() {
  if (!m_refMacr) return;
  const std::wstring folder = GetHoleTemplateFolder();
  const std::wstring ext = LoadStr(IDS_HOLE_FILE_EXT);
  const std::wstring defaultName = zl::HostName(
      zl::HostPath(folder) / zl::HostPath(LoadStr(IDS_HOLE_FILE_DEFAULT_NAME) + L"." + ext));
  const zvapi::IApplicationDialogsPtr dialogs =
      zelvraApp ? zelvraApp->GetApplicationDialogs() : nullptr;
  const std::wstring path =
      dialogs ? dialogs->SaveFileDialog(0, ext, LoadStr(IDS_HOLE_FILE_EXT_LOAD_FILTER),
                                        defaultName, 0)
              : folder;
  if (path.empty()) return;
  m_baseParam.version = kHoleRecordVersion;
  CBuf buf;
  SaveParam(buf);
  const std::vector<uint8_t> bytes =
      HoleTemplateBytes(reinterpret_cast<const uint8_t*>(buf.GetValue()), buf.GetSize());
  // Written aside and renamed over the old template: a failed write leaves that one whole.
  const bool written =
      zl::ReplaceFileContents(zl::HostPath(path),
                              std::string_view(reinterpret_cast<const char*>(bytes.data()),
                                               bytes.size())) == zl::WriteFault::none;
  // The user learns that nothing was saved, and the folder of a file not written is not kept.
  if (!written) {
    LibMessageFormat(IDS_HOLE_TEMPLATE_NOT_SAVED, zvapi::zvMessageWarning, zvapi::zvButtonSetOk,
                     false, path);
    return;
  }
  if (!StoreHoleTemplateFolder(FolderOf(path))) WarnFolderNotSaved();
}

bool HoleBase::LoadParamFromFile() {
  const std::wstring defaultPath = zl::HostName(zl::HostPath(GetHoleTemplateFolder()) / "");
  const zvapi::IApplicationDialogsPtr dialogs =
      zelvraApp ? zelvraApp->GetApplicationDialogs() : nullptr;
  const std::wstring path =
      dialogs ? dialogs->OpenFileDialog(0, LoadStr(IDS_HOLE_FILE_EXT),
                                        LoadStr(IDS_HOLE_FILE_EXT_LOAD_FILTER), defaultPath, 1, 0)
              : defaultPath;
  if (path.empty()) return false;
  auto badFile = [&] {
    LibMessageFormat(IDS_HOLE_BAD_FILE, zvapi::zvMessageWarning, zvapi::zvButtonSetOk, false,
                     path);
    return false;
  };
  // A FIFO or a device offered as a template must not hold the host: only a regular file is read.
  const int fd = zl::OpenRegularFile(zl::HostPath(path));
  if (fd < 0) return badFile();
  std::istringstream in(ReadTemplateBytes(fd));
  ::close(fd);
  if (!StoreHoleTemplateFolder(FolderOf(path))) WarnFolderNotSaved();
  const std::optional<std::vector<uint8_t>> record = ReadHoleTemplate(in);
  if (!record) return badFile();
  CBuf buf;
  buf.Add(record->data(), static_cast<uint32_t>(record->size()));
  buf.First();
  if (!LoadConfigParam(buf)) return badFile();
  m_changed = true;
  return true;
}
