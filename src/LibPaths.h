// Path rules of the library's files, free of any host call.
#pragma once

#include <filesystem>
#include <string>

namespace zl {

// The library file's path relative to the applications folder, compared by path components;
// empty when the file does not lie inside the folder.
std::wstring RelativeLibraryPath(const std::wstring& libraryFile,
                                 const std::wstring& applicationsFolder);

// Where a data file installed with the library is looked for: in test mode under the test data
// folder, otherwise in the parent of the library's own folder.
std::filesystem::path DataFileCandidate(bool testMode, const std::filesystem::path& testDataRoot,
                                        const std::wstring& libraryFile,
                                        const std::wstring& fileName);

// The folder of the test mode's data files under the temporary folder: created owner-only when
// missing; refused (empty result) when it exists and belongs to another user or is not a folder.
std::filesystem::path PrivateTempFolder(const std::filesystem::path& tempDir,
                                        const std::wstring& name);

}  // namespace zl
