// Saving the parameters of a hole as a template file and loading them again; the folder of the
// last template is remembered while the library is loaded and in record 55 of the configuration.
#include <filesystem>
#include <fstream>

#include "Hole/HoleBase.h"
#include "Hole/HoleTemplateFile.h"
#include "LibCfgDlg.h"
#include "LibFunctions.h"
#include "zellib.h"

namespace {

constexpr int kHoleTemplateCommand = 55;

std::wstring holeTemplateFolder;

void WarnFolderNotSaved() {
  LibMessage(IDS_ERROR_SAVING_TEMPL_HOLE, zvapi::zvMessageWarning, zvapi::zvButtonSetOk, false);
}

std::wstring FolderOf(const std::wstring& path) {
  return std::filesystem::path(path).parent_path().wstring();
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
  const std::filesystem::path folder = GetHoleTemplateFolder();
  const std::wstring ext = LoadStr(IDS_HOLE_FILE_EXT);
  const std::wstring defaultName =
      (folder / (LoadStr(IDS_HOLE_FILE_DEFAULT_NAME) + L"." + ext)).wstring();
  const zvapi::IApplicationDialogsPtr dialogs =
      zelvraApp ? zelvraApp->GetApplicationDialogs() : nullptr;
  const std::wstring path =
      dialogs ? dialogs->SaveFileDialog(0, ext, LoadStr(IDS_HOLE_FILE_EXT_LOAD_FILTER),
                                        defaultName, 0)
              : folder.wstring();
  if (path.empty()) return;
  m_baseParam.version = kHoleRecordVersion;
  CBuf buf;
  SaveParam(buf);
  const std::vector<uint8_t> bytes =
      HoleTemplateBytes(reinterpret_cast<const uint8_t*>(buf.GetValue()), buf.GetSize());
  bool written = false;
  {
    std::ofstream out(std::filesystem::path(path), std::ios::binary | std::ios::trunc);
    if (out) {
      out.write(reinterpret_cast<const char*>(bytes.data()),
                static_cast<std::streamsize>(bytes.size()));
      out.close();
      written = !out.fail();
    }
  }
  // The user learns that nothing was saved, and the folder of a file not written is not kept.
  if (!written) {
    LibMessageFormat(IDS_HOLE_TEMPLATE_NOT_SAVED, zvapi::zvMessageWarning, zvapi::zvButtonSetOk,
                     false, path);
    return;
  }
  if (!StoreHoleTemplateFolder(FolderOf(path))) WarnFolderNotSaved();
}

bool HoleBase::LoadParamFromFile() {
  const std::wstring defaultPath = (std::filesystem::path(GetHoleTemplateFolder()) / "").wstring();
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
  std::error_code error;
  if (std::filesystem::is_directory(std::filesystem::path(path), error)) return badFile();
  std::ifstream in(std::filesystem::path(path), std::ios::binary);
  if (!in.good()) return badFile();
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
