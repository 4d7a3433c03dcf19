#include "LibPaths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace fs = std::filesystem;

namespace zl {

std::wstring RelativeLibraryPath(const std::wstring& libraryFile,
                                 const std::wstring& applicationsFolder) {
  if (libraryFile.empty() || applicationsFolder.empty()) return {};
  const fs::path file = fs::path(libraryFile).lexically_normal();
  const fs::path folder = fs::path(applicationsFolder).lexically_normal();
  auto f = file.begin();
  for (auto d = folder.begin(); d != folder.end(); ++d) {
    if (d->empty()) continue;  // the trailing separator of "dir/"
    if (f == file.end() || *f != *d) return {};
    ++f;
  }
  fs::path rest;
  for (; f != file.end(); ++f) rest /= *f;
  return rest.wstring();
}

fs::path DataFileCandidate(bool testMode, const fs::path& testDataRoot,
                           const std::wstring& libraryFile, const std::wstring& fileName) {
  if (testMode) return testDataRoot.empty() ? fs::path() : testDataRoot / fileName;
  if (libraryFile.empty()) return {};
  return fs::path(libraryFile).parent_path().parent_path() / fileName;
}

fs::path PrivateTempFolder(const fs::path& tempDir, const std::wstring& name) {
  if (tempDir.empty()) return {};
  const fs::path folder = tempDir / name;
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return {};
  struct stat st {};
  // lstat: a link planted under that name is never followed.
  if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
    return {};
  return folder;
}

}  // namespace zl
