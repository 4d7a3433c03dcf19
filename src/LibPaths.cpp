/*
 * Joins, compares and checks paths component by component, with an empty result as the sign of
 * refusal. The last function also creates a directory on disk.
 */
#include "LibPaths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "LibFiles.h"

namespace fs = std::filesystem;

namespace zl {

std::wstring RelativeLibraryPath(const std::wstring& libraryFile,
                                 const std::wstring& applicationsFolder) {
  if (libraryFile.empty() || applicationsFolder.empty()) return {};
  const fs::path file = HostPath(libraryFile).lexically_normal();
  const fs::path folder = HostPath(applicationsFolder).lexically_normal();
  if (file.empty() || folder.empty()) return {};
  auto f = file.begin();
  // Whole components are matched: folder /apps holds /apps/lib/a.bin, which gives lib/a.bin, but
  // not /apps2/a.bin, whose second component differs.
  for (auto d = folder.begin(); d != folder.end(); ++d) {
    if (d->empty()) continue;  // the trailing separator of "dir/"
    if (f == file.end() || *f != *d) return {};
    ++f;
  }
  fs::path rest;
  for (; f != file.end(); ++f) rest /= *f;
  return HostName(rest);
}

fs::path DataFileCandidate(bool testMode, const fs::path& testDataRoot,
                           const std::wstring& libraryFile, const std::wstring& fileName) {
  const fs::path name = HostPath(fileName);
  if (name.empty()) return {};
  if (testMode) return testDataRoot.empty() ? fs::path() : testDataRoot / name;
  const fs::path library = HostPath(libraryFile);
  if (library.empty()) return {};
  // Two steps up from the file: /opt/zl/bin/lib.x with the name data.txt gives /opt/zl/data.txt.
  return library.parent_path().parent_path() / name;
}

fs::path PrivateTempFolder(const fs::path& tempDir, const std::wstring& name) {
  if (tempDir.empty()) return {};
  const fs::path folder = tempDir / HostPath(name);
  // An entry that already exists passes here, since EEXIST tells neither its kind nor its owner;
  // the lstat check settles both.
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return {};
  struct stat st {};
  // lstat: a link planted under that name is never followed.
  if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
    return {};
  return folder;
}

}  // namespace zl
