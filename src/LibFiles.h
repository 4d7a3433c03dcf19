// The library's own files on disk: names that cross from the host's wide texts to the file
// system as UTF-8 (never through the process's locale, which may be "C"), and a write that
// replaces a file whole or leaves it as it was.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace zl {

// UTF-8 of a wide text of code points; false for a value that is no Unicode scalar value.
bool WideToUtf8(const std::wstring& text, std::string& out);
// The code points of UTF-8 bytes; a byte that does not belong to a well-formed sequence gives
// U+FFFD.
std::wstring Utf8ToWide(std::string_view bytes);

// The file-system path of a file name the host gives: its UTF-8 bytes. Empty for a name that is
// no Unicode text or holds a NUL, so that opening it fails instead of opening another file.
std::filesystem::path HostPath(const std::wstring& name);
// The host's wide text of a file-system path, read as UTF-8.
std::wstring HostName(const std::filesystem::path& path);

// Opens a file for reading without blocking, so that a FIFO or a device in its place cannot hold
// the host, and only when it is a regular file: its descriptor (the caller closes it) with its
// size in *size when asked, or -1 with errno set (ENOENT: no such file; EINVAL: no regular file).
int OpenRegularFile(const std::filesystem::path& path, uint64_t* size = nullptr);

// What failed in writing a file; refused: the target exists but is no regular file or one the
// user may not write, and was left as it was.
enum class WriteFault { none, refused, open, write, close, rename };

// Writes everything to the descriptor, again after an interrupted call; false on a failed write.
bool WriteAll(int fd, std::string_view bytes);

// Writes a new file in the target's folder through write(fd), flushes it and renames it over the
// target, so that the target either gets all the bytes or stays as it was; a failed attempt
// leaves no file behind. A target that is a link is written where the link leads. An existing
// target that is no regular file, or that the user may not write, is refused before anything is
// written; a replaced one keeps its mode and, where the process may give them, its owner and
// group. write answers false when it could not write everything.
WriteFault ReplaceFileWith(const std::filesystem::path& target,
                           const std::function<bool(int fd)>& write);
// The same for bytes at hand.
WriteFault ReplaceFileContents(const std::filesystem::path& target, std::string_view bytes);

}  // namespace zl
