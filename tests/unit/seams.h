// Control of the stand-ins for the host-facing functions that the pure sources call
// (GetSystemSettings, LoadStr, GetFullFileNameFromLibraryDir, the warnings of the host edge).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "zvapi/enums.h"

namespace seams {

struct State {
  // False: the application gives no system settings.
  bool hasSettings = true;
  // The folders the system settings answer; an unlisted kind answers an empty text.
  std::map<zvapi::zvSystemPathTypeEnum, std::wstring> folders;
  // Resource texts by id; an unlisted id gives an empty text.
  std::map<int, std::wstring> texts;
  // Files that GetFullFileNameFromLibraryDir finds: name -> full path.
  std::map<std::wstring, std::wstring> libraryFiles;
  // The warnings shown for what a call from the host threw: the wide text, or "unexpected".
  std::vector<std::wstring> shown;
};

State& Get();
void Reset();
// System settings objects handed out and not yet released.
int LiveSettings();

}  // namespace seams
